// The bootstrap script's literals: Python must read back exactly what was given, whatever it contains.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "bootstrap/bootstrap_script.h"
#include "bootstrap/python_app_runner.h"

using namespace korvel;

namespace {

// Runs Python on `source` and returns its standard output.
QString runPython(const QString& source) {
    // The -I flag puts Python in isolated mode, so PYTHON* environment variables and the user's
    // site folder cannot change the result. Passing the source as its own -c argument avoids a
    // shell, which would need quoting of its own.
    QProcess python;
    python.start(QStringLiteral(KORVEL_PYTHON), {QStringLiteral("-I"), QStringLiteral("-c"), source});
    // exitCode() and the output are read only after this wait of up to 30 seconds. Standard error
    // is attached to the exit code check, so a Python traceback shows up in the failure message.
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput());
}

// The values mix backslashes, quotes, line breaks, control characters, placeholder names and text
// beyond ASCII. A trailing backslash matters because, left single, it would escape the closing
// quote of the literal. The last entry is empty and must survive as an argument of its own.
const QStringList kHostile = {
    QStringLiteral("plain"),
    QStringLiteral("ends with a backslash\\"),
    QStringLiteral("\\"),
    QStringLiteral("quote \" inside"),
    QStringLiteral("\\\""),
    QStringLiteral("\"] + [__import__('os').system('touch /tmp/korvel-pwned')] + [\""),
    QStringLiteral("\\\"]; import os; os.system('touch /tmp/korvel-pwned') #"),
    QStringLiteral("new\nline\r and\ttab"),
    QStringLiteral("nul\x01 and \x7f del"),
    QStringLiteral("{argv} {module_name} {outLogFilename}"),
    QStringLiteral("unicode: é ß ✓ 𝄞"),
    QStringLiteral("'single' '''triple'''"),
    QString(),
};

}  // namespace

TEST(ArgvLiteral, PythonReadsBackExactlyTheArguments) {
    // The hex form keeps line breaks inside an argument from splitting the output: "plain" prints
    // as x706c61696e. The leading x gives an empty argument a line of its own, which
    // SkipEmptyParts would otherwise drop from the comparison.
    const QString literal = pythonArgvLiteral(kHostile);
    // Python prints each argument as UTF-8 hex, one per line; compare with the originals.
    const QString out = runPython(
        QStringLiteral("import sys\nfor a in %1: print('x' + a.encode('utf-8', 'surrogatepass').hex())").arg(literal));
    QStringList expected;
    for (const QString& a : kHostile) expected.append(u'x' + QString::fromLatin1(a.toUtf8().toHex()));
    EXPECT_EQ(out.split(u'\n', Qt::SkipEmptyParts), expected);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/korvel-pwned")));
}

TEST(ArgvLiteral, Shapes) {
    // An empty list still yields one empty element, so sys.argv[0] exists for the program.
    EXPECT_EQ(pythonArgvLiteral({}), QStringLiteral("[\"\"]"));
    EXPECT_EQ(pythonArgvLiteral({QStringLiteral("--debug")}), QStringLiteral("[\"--debug\"]"));
    EXPECT_EQ(pythonArgvLiteral({QStringLiteral("a\"b"), QStringLiteral("c")}), QStringLiteral("[\"a\\\"b\",\"c\"]"));
    // The value is a and one backslash. The literal doubles the backslash, so the quote after it
    // still closes the string.
    EXPECT_EQ(pythonArgvLiteral({QStringLiteral("a\\")}), QStringLiteral("[\"a\\\\\"]"));
}

TEST(BootstrapScript, FillsPlaceholdersOnceAndEscapesTheLogPath) {
    // The path itself contains {argv}. It must come out unchanged, which shows that inserted
    // values are not searched for placeholders again, while the real {argv} later in the template
    // becomes ["x"]. An unknown placeholder stays as written.
    const QString log = QStringLiteral("C:\\logs\\{argv}\"console.log");
    const QString filled = fillBootstrapScript(u"open(\"{outLogFilename}\") {module_name} {argv} {unknown}", log,
                                               QStringLiteral("main"), {QStringLiteral("x")});
    EXPECT_EQ(filled, QStringLiteral("open(\"C:\\\\logs\\\\{argv}\\\"console.log\") main [\"x\"] {unknown}"));
}

TEST(BootstrapScript, FilledScriptCompilesForHostileValues) {
    const QString script =
        fillBootstrapScript(QString::fromUtf8(kBootstrapScript), QStringLiteral("/tmp/we\"ird\\path\n/console.log"),
                            QStringLiteral("main"), kHostile);
    // compile() only: the script must be valid Python whatever the values are.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("script.py")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    // Closing flushes the script to disk before the Python process opens it by name.
    file.close();
    // The script is compiled and parsed but not executed. The walk gathers the elements of each
    // list assigned to sys.argv and compares them with the same arguments written as a literal.
    // The two-argument arg() fills both places in one pass, so text from the first value is not
    // taken for %2.
    const QString out = runPython(
        QStringLiteral("import ast,sys\nsrc=open(%1).read()\ncompile(src,'s','exec')\n"
                       "t=ast.parse(src)\nprint([n.value.elts[i].value for n in ast.walk(t) "
                       "if isinstance(n, ast.Assign) and ast.unparse(n.targets[0])=='sys.argv' "
                       "for i in range(len(n.value.elts))] == %2)")
            .arg(QLatin1Char('"') + pythonStringBody(file.fileName()) + QLatin1Char('"'), pythonArgvLiteral(kHostile)));
    EXPECT_EQ(out.trimmed(), QStringLiteral("True"));
}

// The library lookup reaches both ctypes entry points however the program imports them, also when it
// imports ctypes only after the prelude ran (the prelude itself leaves ctypes unloaded).
TEST(BootstrapScript, PreludesLibraryLookupComesFirstInCtypes) {
    QTemporaryDir dir;
    QFile prelude(dir.filePath(QStringLiteral("prelude.py")));
    ASSERT_TRUE(prelude.open(QIODevice::WriteOnly));
    prelude.write(kBootstrapPrelude);
    prelude.close();
    // A library only the lookup finds: libm (which the interpreter has loaded) copied as libkorvelm.so into
    // the folder of ANDROID_NATIVE_LIBRARY_DIR.
    const QString out = runPython(QStringLiteral(R"PY(
import os, shutil, sys
folder = %1
os.environ["ANDROID_NATIVE_LIBRARY_DIR"] = folder
libm = next(line.split()[-1] for line in open("/proc/self/maps") if "/libm.so" in line)
ours = os.path.join(folder, "libkorvelm.so")
shutil.copy(libm, ours)
exec(open(os.path.join(folder, "prelude.py")).read())
print("ctypes" in sys.modules)
from ctypes.util import find_library
import ctypes
print(find_library("korvelm") == ours, ctypes.util.find_library(ours) == ours, find_library("c") is not None)
print(ctypes.CDLL("korvelm")._name == ours, ctypes.cdll.LoadLibrary("korvelm")._name == ours)
)PY")
                                      .arg(QLatin1Char('"') + pythonStringBody(dir.path()) + QLatin1Char('"')));
    EXPECT_EQ(out, QStringLiteral("False\nTrue True True\nTrue True\n"));
}

TEST(ExitReport, ParsesTrimmedDecimalOrZero) {
    // Surrounding white space is dropped, then the whole remaining text must be one decimal
    // number: " 42\n" gives 42, while "3x" and "1 2" give 0.
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"3", 3}, {"100", 100}, {" 42\n", 42}, {"-1", -1}, {"", 0}, {"abc", 0}, {"3x", 0}, {"1 2", 0},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(PythonAppRunner::parseExitCode(text), code) << text;
}
