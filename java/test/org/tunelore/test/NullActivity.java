package org.tunelore.test;

/** rtnActivity() gives null: the core has no activity to answer to. */
public class NullActivity {
    public static int answers = 0;

    public static Object rtnActivity() {
        return null;
    }

    public void isUserAgreeYszc(boolean agreed) {
        answers++;
    }
}
