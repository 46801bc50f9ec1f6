// Unpacking the app archive: safe extraction, the hash check, and cleanup on failure.
#include "bootstrap/asset_zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include "protocol/korvel_error.h"
#include "unit/bootstrap/zip_fixture.h"

using namespace korvel;
using korvel::testing::readAll;
using korvel::testing::writeZip;

namespace {

// GoogleTest builds a new fixture object for each test, so the tests share no folder. The paths
// below are initialised from tmp and must stay declared after it, as members are initialised in
// declaration order.
class AssetZip : public ::testing::Test {
protected:
    // Layout: <tmp>/outside (must stay empty), <tmp>/support (application support), <tmp>/app.zip.
    QTemporaryDir tmp;
    QString outside = tmp.filePath(QStringLiteral("outside"));
    QString support = tmp.filePath(QStringLiteral("support"));
    QString archive = tmp.filePath(QStringLiteral("app.zip"));
    // The folder extractAppArchive() creates below the support folder and returns.
    QString target = support + QStringLiteral("/korvel/app");

    void SetUp() override {
        // The outside folder has to exist beforehand, so that a write into it would succeed and
        // show up in tree().
        ASSERT_TRUE(QDir().mkpath(outside));
        ASSERT_TRUE(QDir().mkpath(support));
    }

    ArchiveSource source() const { return {QStringLiteral("app.zip"), archive, archive + QStringLiteral(".hash")}; }

    // Truncating replaces an earlier hash. The file is closed when f goes out of scope, so the
    // bytes are on disk before the next extraction reads them.
    void writeHash(const QByteArray& hash) {
        QFile f(archive + QStringLiteral(".hash"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(hash);
    }

    // Lists what is below dir as relative paths. Hidden is needed to see .hash, and System to see
    // links whose target does not exist. Sorting makes the list comparable, since the iterator
    // promises no order.
    static QStringList tree(const QString& dir) {
        QStringList list;
        QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) list.append(QDir(dir).relativeFilePath(it.next()));
        list.sort();
        return list;
    }
};

}  // namespace

TEST_F(AssetZip, UnpacksFilesFoldersAndInwardLinksAndWritesTheHash) {
    // writeZip() gives "pkg/" the mode of a regular file, so the trailing slash is what marks it
    // as a folder. "assets/a/b.txt" has no folder entries before it, so its parents must be
    // created on the way. "../main.py" seen from pkg leads to main.py in the app folder, so that
    // link stays inside and is kept.
    writeZip(archive, {{"main.py", "print('hi')"},
                       {"pkg/", ""},
                       {"pkg/mod.py", "x = 1"},
                       {"assets/a/b.txt", "deep"},
                       {"link_to_mod", "pkg/mod.py", true},
                       {"pkg/up_and_in", "../main.py", true}});
    // The line break is trimmed before the hash is stored, as the check on .hash below shows.
    writeHash("abc123\n");
    EXPECT_EQ(extractAppArchive(source(), support), target);
    EXPECT_EQ(readAll(target + QStringLiteral("/main.py")), "print('hi')");
    EXPECT_EQ(readAll(target + QStringLiteral("/pkg/mod.py")), "x = 1");
    EXPECT_EQ(readAll(target + QStringLiteral("/assets/a/b.txt")), "deep");
    // symLinkTarget() returns an absolute path even where the link itself holds a relative one.
    EXPECT_EQ(QFileInfo(target + QStringLiteral("/link_to_mod")).symLinkTarget(),
              target + QStringLiteral("/pkg/mod.py"));
    EXPECT_EQ(readAll(target + QStringLiteral("/pkg/up_and_in")), "print('hi')");
    EXPECT_EQ(readAll(target + QStringLiteral("/.hash")), "abc123");
}

TEST_F(AssetZip, EntriesAndLinksLeavingTheFolderAreNotWritten) {
    const std::string outsideAbs = outside.toStdString();
    // Paths count from <tmp>/support/korvel/app. Two steps up reach support, so the first two
    // "bad" entries would land in <tmp>/support/outside, which the listing of support would
    // reveal. Three steps up reach <tmp>, so rel_link points at the real outside folder. From sub,
    // "../../x" means korvel/x, which is still outside app.
    writeZip(archive, {{"ok.txt", "fine"},
                       {"../../outside/escaped.txt", "bad"},
                       {"sub/../../../outside/escaped2.txt", "bad"},
                       {outsideAbs + "/absolute.txt", "bad"},
                       {"abs_link", outsideAbs, true},
                       {"rel_link", "../../../outside", true},
                       {"sub/rel_link2", "../../x", true},
                       {"sneaky/", ""},
                       {"sneaky/..", ""}});
    writeHash("h");
    extractAppArchive(source(), support);
    EXPECT_EQ(tree(outside), QStringList{});
    // The exact list shows that a refused entry is skipped without failing the whole archive:
    // ok.txt is there. The folder sub remains although nothing was written into it.
    EXPECT_EQ(tree(support), (QStringList{QStringLiteral("korvel"), QStringLiteral("korvel/app"),
                                          QStringLiteral("korvel/app/.hash"), QStringLiteral("korvel/app/ok.txt"),
                                          QStringLiteral("korvel/app/sneaky"), QStringLiteral("korvel/app/sub")}));
    // A link is never followed when a later entry has the same name.
    writeZip(archive, {{"inner", "../../outside", true}, {"inner/x.txt", "bad"}});
    // The hash must differ from the earlier "h", or the second archive would be skipped as already
    // unpacked.
    writeHash("h2");
    extractAppArchive(source(), support);
    EXPECT_EQ(tree(outside), QStringList{});
}

TEST_F(AssetZip, CorruptArchiveFailsAndLeavesNoFolder) {
    // The two inputs are plain text and a file of zero bytes.
    for (const QByteArray& bytes : {QByteArray("this is not a zip archive"), QByteArray()}) {
        QFile f(archive);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        writeHash("h");
        EXPECT_THROW(extractAppArchive(source(), support), KorvelError);
        EXPECT_FALSE(QDir(target).exists());
    }
    // A truncated archive: the central directory is cut off.
    writeZip(archive, {{"main.py", std::string(5000, 'x')}});
    QByteArray whole = readAll(archive);
    QFile f(archive);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The end record of a ZIP without a comment takes 22 bytes, so cutting 30 removes it together
    // with the last 8 bytes of the central directory.
    f.write(whole.left(whole.size() - 30));
    f.close();
    writeHash("h-truncated");
    EXPECT_THROW(extractAppArchive(source(), support), KorvelError);
    EXPECT_FALSE(QDir(target).exists());
}

TEST_F(AssetZip, MissingArchiveFails) {
    writeHash("h");
    // A try block is used instead of EXPECT_THROW because the message is examined too: it must
    // name the archive.
    try {
        extractAppArchive(source(), support);
        FAIL() << "no error";
    } catch (const KorvelError& e) {
        EXPECT_NE(std::string(e.what()).find("app.zip"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(QDir(target).exists());
}

TEST_F(AssetZip, SameHashSkipsUnpackingOtherHashUnpacksAfresh) {
    writeZip(archive, {{"main.py", "v1"}});
    writeHash("hash-1");
    extractAppArchive(source(), support);
    // A file the program left behind, and a new archive with the same hash: nothing is unpacked.
    QFile extra(target + QStringLiteral("/left.txt"));
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.close();
    // The content changes but the hash does not, so main.py keeps "v1": the decision rests on the
    // hash, not on the archive's bytes.
    writeZip(archive, {{"main.py", "v2"}});
    extractAppArchive(source(), support);
    EXPECT_EQ(readAll(target + QStringLiteral("/main.py")), "v1");
    EXPECT_TRUE(QFile::exists(target + QStringLiteral("/left.txt")));
    // A new hash: the folder is replaced whole.
    writeHash("hash-2");
    extractAppArchive(source(), support);
    EXPECT_EQ(readAll(target + QStringLiteral("/main.py")), "v2");
    // The leftover file is gone, so the old folder was removed and not merely written over.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral("/left.txt")));
}

TEST_F(AssetZip, MissingOrEmptyHashUnpacksEveryTime) {
    // The first round has no hash file, the second has one that is blank after trimming. Neither
    // may count as a match with the previous run, so "second" must replace "first".
    for (const bool writeEmpty : {false, true}) {
        QFile::remove(archive + QStringLiteral(".hash"));
        if (writeEmpty) writeHash("  \n");
        writeZip(archive, {{"main.py", "first"}});
        extractAppArchive(source(), support);
        writeZip(archive, {{"main.py", "second"}});
        extractAppArchive(source(), support);
        EXPECT_EQ(readAll(target + QStringLiteral("/main.py")), "second");
    }
}

TEST(ElapsedTime, Format) {
    // The input is in microseconds. 3723000004 is 3723 seconds and 4 microseconds, and 3723 = 3600
    // + 2 * 60 + 3, hence 1:02:03.000004. That input is beyond the range of a 32-bit int.
    EXPECT_EQ(formatElapsed(0), QStringLiteral("0:00:00.000000"));
    EXPECT_EQ(formatElapsed(12345), QStringLiteral("0:00:00.012345"));
    EXPECT_EQ(formatElapsed(3723000004LL), QStringLiteral("1:02:03.000004"));
}
