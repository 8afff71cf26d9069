package org.tunelore.app;

import java.util.ArrayList;
import java.util.List;

/**
 * The app's activity as the native core sees it: the class whose static rtnActivity() hands
 * the core the running activity and whose isUserAgreeYszc(boolean) receives the consent
 * answer. On a phone this is the platform's activity; here it is a plain class, so that the
 * core's calls into Java can be run on a desktop JVM. It records every answer it receives.
 */
public class AppActivity {
    private static AppActivity running;
    private final List<Boolean> answers = new ArrayList<>();

    /** Loads the native core and calls its entry point, as the shell does at start. */
    public static AppActivity start() {
        System.loadLibrary("tunelore");
        AppActivity activity = new AppActivity();
        running = activity;
        nativeInit();
        return activity;
    }

    /** The running activity (null before start). */
    public static Object rtnActivity() {
        return running;
    }

    /** The consent answer: true when the player accepted. */
    public void isUserAgreeYszc(boolean agreed) {
        answers.add(agreed);
    }

    /** The answers received so far, oldest first. */
    public List<Boolean> answers() {
        return new ArrayList<>(answers);
    }

    public void clearAnswers() {
        answers.clear();
    }

    /** The native entry point: creates the core's application object. */
    public static native void nativeInit();

    /**
     * Test hook (in the library "tunelore_script_hook"): runs the headless runner in this
     * process with the desktop program's arguments and returns what it printed, UTF-8,
     * ending with the line "exit N".
     */
    public static native byte[] runHeadlessScript(String[] args);
}
