#!/bin/sh
# Compiles the Java shell and its test driver with javac and runs the driver on a real JVM
# that loads the core from the build: run-jvm-test.sh MODE JAVAC JAVA SOURCE_DIR BUILD_DIR.
# The JVM checks every JNI call (-Xcheck:jni); a warning it prints about the core's use of
# JNI fails the test as a failed check does.
set -eu
mode=$1 javac=$2 java=$3 src=$4 build=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/tunelore-jvm-$mode-XXXXXX")
trap 'rm -rf "$work"' EXIT
"$javac" -d "$work/classes" $(find "$src/java/src" "$src/java/test" -name '*.java')
status=0
"$java" -Xcheck:jni -Djava.library.path="$build/lib" -cp "$work/classes" \
  org.tunelore.test.ConsentOnJvm "$mode" "$build/assets" >"$work/out" 2>&1 || status=$?
cat "$work/out"
if grep -q "WARNING in native method" "$work/out"; then
  echo "FAILED: the JVM warned about the core's use of JNI"
  exit 1
fi
exit $status
