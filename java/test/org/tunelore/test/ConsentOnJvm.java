package org.tunelore.test;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.tunelore.app.AppActivity;

/**
 * The consent flow with the core loaded into a real JVM: the answers the menu's dialogs hand
 * over must reach the activity's isUserAgreeYszc, and an activity class that lacks the
 * methods, gives no activity or throws must cost neither a crash nor a pending exception.
 *
 * Usage: ConsentOnJvm flow|failures ASSETS_DIR. Exits 0 when every check holds.
 */
public final class ConsentOnJvm {
    private static final String FIRST_START = "wait 2.5\nkv appUseTime_new\n";
    private static final String ACCEPT = "tap 68 22\n";
    private static final String DECLINE = "tap 32 22\n";
    private static final String LEAVE = "tap 32 31\n";
    private static final String ACCEPT_AFTER_ALL = "tap 68 31\n";

    private static String assets;
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: ConsentOnJvm flow|failures ASSETS_DIR");
            System.exit(2);
        }
        assets = args[1];
        AppActivity activity = AppActivity.start();
        AppActivity.nativeInit(); // the shell may start the native part again in one process
        System.loadLibrary("tunelore_script_hook");
        if (args[0].equals("flow")) {
            flow(activity);
        } else {
            failures(activity);
        }
        for (String f : failures) System.err.println("FAILED: " + f);
        System.out.println(failures.isEmpty() ? "ok" : failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void flow(AppActivity activity) throws IOException {
        // Accept: one true; the next start shows no dialog and counts 2.
        Path data = Files.createTempDirectory("tunelore-jvm-data");
        String out = run(data, FIRST_START + ACCEPT + "kv appUseTime_new\nscene\n");
        check(activity.answers().equals(List.of(true)), "accept hands over true once", out);
        check(out.contains("kv appUseTime_new 1\nkv appUseTime_new 1\nscene MenuSence\n"), "counter 1 after the first start", out);
        check(!out.contains("java "), "the answer went to the JVM, not to the recording stand-in", out);
        out = run(data, FIRST_START + "labels\n");
        check(out.contains("kv appUseTime_new 2\n"), "counter 2 at the next start", out);
        check(!out.contains("Privacy and Terms"), "no dialog at the next start", out);
        check(activity.answers().equals(List.of(true)), "no answer without a dialog", out);

        // Decline, then leave: one false, the app ends 0.2 s later, counter 0 (dialog again).
        activity.clearAnswers();
        data = Files.createTempDirectory("tunelore-jvm-data");
        out = run(data, FIRST_START + DECLINE + LEAVE + "scene\nwait 0.3\nscene\n");
        check(activity.answers().equals(List.of(false)), "leave hands over false once", out);
        check(out.contains("scene MenuSence\nended\n"), "the app ends after the delay, not at once", out);
        out = run(data, FIRST_START + "labels\n");
        check(out.contains("kv appUseTime_new 1\n") && out.contains("Privacy and Terms"),
                "after leaving, the next start asks again", out);

        // Decline, then accept after all: one true. A dotted class name names the same class.
        activity.clearAnswers();
        data = Files.createTempDirectory("tunelore-jvm-data");
        out = run(data, FIRST_START + DECLINE + ACCEPT_AFTER_ALL, "javaActivityClass=org.tunelore.app.AppActivity");
        check(activity.answers().equals(List.of(true)), "accept after all hands over true once", out);

        // The back key in the first dialog: no answer, the app ends at once.
        activity.clearAnswers();
        data = Files.createTempDirectory("tunelore-jvm-data");
        out = run(data, FIRST_START + "back\n");
        check(activity.answers().isEmpty() && out.contains("ended\n"), "back ends the app without an answer", out);
    }

    private static void failures(AppActivity activity) throws IOException {
        String[] classes = {
            "org/tunelore/test/NoMethodsActivity",
            "org/tunelore/test/NullActivity",
            "org/tunelore/test/ThrowingActivity",
            "org/tunelore/test/WrongSignatureActivity",
            "org/tunelore/test/NoSuchActivity",
        };
        for (String cls : classes) {
            String setting = "javaActivityClass=" + cls;
            Path data = Files.createTempDirectory("tunelore-jvm-data");
            String out = run(data, FIRST_START + ACCEPT + "scene\n", setting);
            check(out.contains("kv appUseTime_new 1\nscene MenuSence\nexit 0\n"), cls + ": accept leaves the menu running", out);
            data = Files.createTempDirectory("tunelore-jvm-data");
            out = run(data, FIRST_START + DECLINE + LEAVE + "wait 0.3\n", setting);
            check(out.contains("ended\nexit 0\n"), cls + ": leave still ends the app", out);
        }
        check(NullActivity.answers == 0 && ThrowingActivity.answers == 0 && WrongSignatureActivity.answers == 0
                && NoMethodsActivity.answers == 0 && activity.answers().isEmpty(), "no answer reached any activity", "");

        // The answer arrives but the method throws: cleared, and the game goes on.
        Path data = Files.createTempDirectory("tunelore-jvm-data");
        String out = run(data, FIRST_START + DECLINE + ACCEPT_AFTER_ALL + "scene\n",
                "javaActivityClass=org/tunelore/test/ThrowingAnswerActivity");
        check(ThrowingAnswerActivity.answers == 1 && out.contains("scene MenuSence\nexit 0\n"),
                "a throwing isUserAgreeYszc is cleared", out);
    }

    // Runs one start of the app on `data` with `script`; returns the runner's output.
    private static String run(Path data, String script, String... settings) throws IOException {
        Path dir = Files.createTempDirectory("tunelore-jvm-run");
        Path file = dir.resolve("script.txt");
        Files.write(file, script.getBytes(StandardCharsets.UTF_8));
        List<String> args = new ArrayList<>(List.of("tunelore", "--headless", "--assets", assets, "--data",
                data.toString(), "--script", file.toString(), "--shots", dir.resolve("shots").toString()));
        for (String s : settings) {
            args.add("--setting");
            args.add(s);
        }
        // A Java exception left pending by the core would be thrown right here.
        byte[] printed = AppActivity.runHeadlessScript(args.toArray(new String[0]));
        return new String(printed, StandardCharsets.UTF_8);
    }

    private static void check(boolean holds, String what, String output) {
        if (!holds) failures.add(what + (output.isEmpty() ? "" : "\n--- runner output ---\n" + output));
    }
}
