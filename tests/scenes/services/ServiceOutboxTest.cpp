// The outbox file as read back by a new process: only well-formed requests to a path of
// the configured server are kept, and new requests never reuse a kept id.
#include <gtest/gtest.h>

#include "scenes/services/ServiceOutbox.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {
Value request(Value id, Value path, Value body, Value tries) {
    ValueMap m;
    m["id"] = std::move(id);
    m["path"] = std::move(path);
    m["body"] = std::move(body);
    m["tries"] = std::move(tries);
    return Value(std::move(m));
}
}  // namespace

TEST(ServiceOutbox, ReadingTheFileKeepsOnlyWellFormedRequestsToAServerPath) {
    ValueVector list;
    list.push_back(request(Value(4), Value("/app/addComment.php"), Value("packge=a"), Value(1)));
    list.push_back(request(Value(5), Value("@elsewhere/app"), Value("b"), Value(0)));        // not a path
    list.push_back(request(Value(6), Value("/app/x y"), Value("b"), Value(0)));              // a blank
    list.push_back(request(Value(4), Value("/app/delAccount.php"), Value("b"), Value(0)));   // id taken
    list.push_back(request(Value(7), Value("/app"), Value("b"), Value(ServiceOutbox::kMaxTries)));
    list.push_back(request(Value("8"), Value("/app"), Value("b"), Value(0)));                // id as text
    list.push_back(request(Value(9), Value("/app"), Value(std::string(ServiceOutbox::kMaxBodyBytes + 1, 'x')),
                           Value(0)));
    list.push_back(request(Value(11), Value("/app"), Value(std::string("a\0b", 3)), Value(0)));  // not a form
    list.push_back(request(Value(10), Value("/app/delAccount.php"), Value("packge=b"), Value()));
    ValueMap file;
    file["format"] = Value(1);
    file["nextId"] = Value(2);  // behind the kept ids
    file["requests"] = Value(std::move(list));

    std::vector<ServiceOutbox::Entry> entries;
    int nextId = 0;
    ASSERT_TRUE(ServiceOutbox::readFile(file, entries, nextId));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, 4);
    EXPECT_EQ(entries[0].tries, 1);
    EXPECT_EQ(entries[1].id, 10);
    EXPECT_EQ(entries[1].tries, 0);
    EXPECT_EQ(nextId, 11);

    file["format"] = Value(2);
    EXPECT_FALSE(ServiceOutbox::readFile(file, entries, nextId));
    EXPECT_TRUE(entries.empty());
}
