// The Java bridge's stand-in for hosts without a JVM, and the argument check both
// bridges make before a call.
#include <gtest/gtest.h>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/RecordingJavaBridge.h"

using engine::JavaArg;

TEST(JavaBridge, ArgumentsMustMatchTheSignaturesParameters) {
    EXPECT_TRUE(engine::JavaBridge::argumentsMatch("(Z)V", {JavaArg::boolean(true)}));
    EXPECT_TRUE(engine::JavaBridge::argumentsMatch("(ZI)V", {JavaArg::boolean(false), JavaArg::integer(3)}));
    EXPECT_TRUE(engine::JavaBridge::argumentsMatch("()V", {}));
    EXPECT_FALSE(engine::JavaBridge::argumentsMatch("(I)V", {JavaArg::boolean(true)}));
    EXPECT_FALSE(engine::JavaBridge::argumentsMatch("(Z)V", {}));
    EXPECT_FALSE(engine::JavaBridge::argumentsMatch("(Ljava/lang/String;)V", {JavaArg::boolean(true)}));
    EXPECT_FALSE(engine::JavaBridge::argumentsMatch("Z", {JavaArg::boolean(true)}));
}

TEST(JavaBridge, WithoutAJvmCallsGoToTheRecordingStandIn) {
    engine::JavaBridge* bridge = engine::JavaBridge::getInstance();
    ASSERT_EQ(bridge, &engine::RecordingJavaBridge::shared());
    auto& recorder = engine::RecordingJavaBridge::shared();
    // The recorder is shared by the whole process, so calls left from earlier are taken out before
    // this test counts its own.
    recorder.takeCalls();
    {
        engine::JavaObject activity = bridge->callStaticObjectMethod("org/x/A", "rtnActivity", "()Ljava/lang/Object;");
        ASSERT_TRUE(activity);
        EXPECT_EQ(recorder.liveObjects(), 1);
        EXPECT_TRUE(bridge->callVoidMethod(activity, "org/x/A", "isUserAgreeYszc", "(Z)V", {JavaArg::boolean(false)}));
        // Refused for the argument's type; the next call is refused for its null object. Neither
        // may reach the recorder.
        EXPECT_FALSE(bridge->callVoidMethod(activity, "org/x/A", "isUserAgreeYszc", "(I)V", {JavaArg::boolean(true)}));
        EXPECT_FALSE(bridge->callVoidMethod(engine::JavaObject(), "org/x/A", "isUserAgreeYszc", "(Z)V",
                                            {JavaArg::boolean(true)}));
        // Moving hands over the one reference: the count stays at 1 here and drops to 0 after the
        // scope, so the moved-from object doesn't release it again.
        engine::JavaObject moved = std::move(activity);
        EXPECT_EQ(recorder.liveObjects(), 1);
    }
    EXPECT_EQ(recorder.liveObjects(), 0);
    // Only the accepted call is listed, as method name and argument.
    EXPECT_EQ(recorder.takeCalls(), std::vector<std::string>{"isUserAgreeYszc false"});
}
