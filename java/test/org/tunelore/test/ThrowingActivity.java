package org.tunelore.test;

/** rtnActivity() throws: the core must clear the exception and go on. */
public class ThrowingActivity {
    public static int answers = 0;

    public static Object rtnActivity() {
        throw new IllegalStateException("no activity yet");
    }

    public void isUserAgreeYszc(boolean agreed) {
        answers++;
    }
}
