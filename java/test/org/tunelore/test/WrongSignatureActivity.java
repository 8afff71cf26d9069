package org.tunelore.test;

/** Both methods exist under other signatures, so neither lookup finds them. */
public class WrongSignatureActivity {
    public static int answers = 0;

    public static String rtnActivity() {
        return "not the activity";
    }

    public void isUserAgreeYszc(int agreed) {
        answers++;
    }
}
