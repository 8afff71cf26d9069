package org.tunelore.test;

/** An activity class without the two methods the core calls. */
public class NoMethodsActivity {
    public static int answers = 0;
}
