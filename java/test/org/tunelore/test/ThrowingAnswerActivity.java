package org.tunelore.test;

/** The activity is there but isUserAgreeYszc throws after it took the answer. */
public class ThrowingAnswerActivity {
    private static final ThrowingAnswerActivity RUNNING = new ThrowingAnswerActivity();
    public static int answers = 0;

    public static Object rtnActivity() {
        return RUNNING;
    }

    public void isUserAgreeYszc(boolean agreed) {
        answers++;
        throw new RuntimeException("answer refused");
    }
}
