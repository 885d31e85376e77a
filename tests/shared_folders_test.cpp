#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/exceptions.h"
#include "platform/temp_folders.h"
#include "platform/whole_file.h"

namespace {

// The user a root test acts as another user through.
constexpr uid_t OtherUser = 65534;

// Runs `act` as another user in a process of its own, which makes what it
// creates belong to that user; false where that cannot be done (the test is
// not run as root) or `act` failed.
bool AsOtherUser(const std::function<bool()>& act)
{
    if (geteuid() != 0)
        return false;
    const pid_t child = fork();
    if (child == 0)
        _exit(setgid(OtherUser) == 0 && setuid(OtherUser) == 0 && act() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

bool Symlink(const QString& target, const QString& link)
{
    return symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// The error WriteWholeFile throws, empty when it writes.
QString WriteError(const QString& fileName, const QByteArray& content)
{
    try {
        WriteWholeFile(fileName, content);
        return {};
    } catch (const Exception& error) {
        return QString::fromUtf8(error.what());
    }
}

// A folder that every user may write in and remove only their own entries
// from, as /tmp.
class SharedFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid() && shared.isValid());
        ASSERT_EQ(chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
        Write(Precious(), "precious");
    }

    QString Precious() const { return home.filePath(QStringLiteral("precious.txt")); }
    QString InShared(const char* name) const { return shared.filePath(QString::fromUtf8(name)); }

    QTemporaryDir home;
    QTemporaryDir shared;
};

TEST_F(SharedFolder, AnotherUsersLinkThereIsNeverFollowed)
{
    // Planted by another user: one to a file of ours, one dangling, and one
    // to a link of ours that leads on.
    const QString link = InShared("r.png");
    const QString dangling = InShared("d.png");
    const QString chained = InShared("c.png");
    ASSERT_TRUE(Symlink(link, InShared("mine.png")));
    if (!AsOtherUser([&] {
            return Symlink(Precious(), link) && Symlink(InShared("chosen"), dangling) &&
                   Symlink(InShared("mine.png"), chained);
        }))
        GTEST_SKIP() << "planting another user's link needs root";

    for (const QString& name : {link, dangling, chained, InShared("mine.png")}) {
        EXPECT_EQ(WriteError(name, "replaced"), QStringLiteral("ファイル %1 を作成できません").arg(name));
        EXPECT_THROW(ThrowIfCannotCreate(name), Exception);
    }
    EXPECT_EQ(Content(Precious()), "precious");
    EXPECT_FALSE(QFileInfo::exists(InShared("chosen")));
}

TEST_F(SharedFolder, TheRuleIsTheKernelsForProtectedLinks)
{
    // Of the link's owner, the folder's owner and the user following it.
    ASSERT_TRUE(Symlink(Precious(), InShared("mine")));
    const uid_t me = geteuid();
    const uid_t other = me + 1;
    EXPECT_FALSE(IsForeignSharedLink(InShared("mine"), me));
    // Our folder: its owner's links are followed by anyone.
    EXPECT_FALSE(IsForeignSharedLink(InShared("mine"), other));
    // Not a link, or not in a shared folder.
    EXPECT_FALSE(IsForeignSharedLink(Precious(), other));
    ASSERT_TRUE(Symlink(Precious(), home.filePath(QStringLiteral("link"))));
    EXPECT_FALSE(IsForeignSharedLink(home.filePath(QStringLiteral("link")), other));

    // /tmp belongs to root: a link of ours there is foreign to others.
    struct stat tmp {};
    if (stat("/tmp", &tmp) != 0 || (tmp.st_mode & 01002) != 01002 || tmp.st_uid == me)
        GTEST_SKIP() << "/tmp is not a shared folder of another user";
    QTemporaryDir inTmp(QStringLiteral("/tmp/soremina-test-XXXXXX"));
    const QString link = QStringLiteral("/tmp/") + QFileInfo(inTmp.path()).fileName() + QStringLiteral(".link");
    ASSERT_TRUE(Symlink(Precious(), link));
    EXPECT_TRUE(IsForeignSharedLink(link, other));
    EXPECT_FALSE(IsForeignSharedLink(link, me));
    EXPECT_FALSE(IsForeignSharedLink(link, tmp.st_uid));
    QFile::remove(link);
}

TEST_F(SharedFolder, OurOwnLinksAndLinksElsewhereAreFollowedAsBefore)
{
    ASSERT_TRUE(Symlink(Precious(), InShared("mine.txt")));
    ASSERT_TRUE(Symlink(Precious(), home.filePath(QStringLiteral("link.txt"))));
    ASSERT_TRUE(Symlink(home.filePath(QStringLiteral("new.txt")), InShared("dangling.txt")));
    EXPECT_EQ(WriteError(InShared("mine.txt"), "first"), QString());
    EXPECT_EQ(Content(Precious()), "first");
    EXPECT_EQ(WriteError(home.filePath(QStringLiteral("link.txt")), "second"), QString());
    EXPECT_EQ(Content(Precious()), "second");
    EXPECT_TRUE(QFileInfo(InShared("mine.txt")).isSymLink());
    EXPECT_EQ(WriteError(InShared("dangling.txt"), "new"), QString());
    EXPECT_EQ(Content(home.filePath(QStringLiteral("new.txt"))), "new");
    // A folder that is not there is told before anything is made.
    EXPECT_THROW(ThrowIfCannotCreate(home.filePath(QStringLiteral("missing/x"))), Exception);
    EXPECT_NO_THROW(ThrowIfCannotCreate(home.filePath(QStringLiteral("x"))));
}

// TMPDIR set for the life of the object.
class TempDirSetting {
public:
    explicit TempDirSetting(const QByteArray& value) : previous_(qgetenv("TMPDIR")) { qputenv("TMPDIR", value); }
    ~TempDirSetting() { qputenv("TMPDIR", previous_); }

private:
    const QByteArray previous_;
};

// The current folder for the life of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(previous_); }

private:
    const QString previous_;
};

// A process id that no process has.
pid_t EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

class LeftoverFolders : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    // A folder `name` in the temporary folder, with the program's marker
    // file unless told otherwise.
    QString Make(const QString& name, bool marked = true) const
    {
        QDir(temp.path()).mkpath(name + QStringLiteral("/inside"));
        if (marked)
            QFile(QDir(temp.filePath(name)).filePath(TempFolderMarker)).open(QIODevice::WriteOnly);
        return name;
    }

    bool Exists(const QString& name) const { return QFileInfo::exists(temp.filePath(name)); }

    QTemporaryDir temp;
    const QString ended = QString::number(EndedProcess());
};

TEST_F(LeftoverFolders, OnlyMarkedFoldersOfTheProgramsNameFormAndOfEndedProcessesGo)
{
    const QString leftovers[] = {
        Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(ended)),
        Make(QStringLiteral("soremina-profile-%1-ZZZZZZ").arg(ended)),
    };
    const QString kept[] = {
        Make(QStringLiteral("soremina-photos-2023-backup")),
        Make(QStringLiteral("soremina-notes-1000-drafts")),
        Make(QStringLiteral("soremina-calc-%1-backup-old").arg(ended)),
        Make(QStringLiteral("soremina-calc-%1-ab_cde").arg(ended)),
        Make(QStringLiteral("soremina-calc-%1-aB3dE9x").arg(ended)),
        Make(QStringLiteral("soremina-calc-%1-aB3dE").arg(ended)),
        Make(QStringLiteral("soremina-calc-0%1-aB3dE9").arg(ended)),
        Make(QStringLiteral("soremina-Calc-%1-aB3dE9").arg(ended)),
        Make(QStringLiteral("soremina-calcs-%1-aB3dE9").arg(ended)),
        Make(QStringLiteral("soremina-calc-99999999999-aB3dE9")),
        Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(getpid())),
        Make(QStringLiteral("soremina-calc-%1-noMark").arg(ended), false),
    };
    // A marker that is a folder marks nothing.
    const QString folderMarker = Make(QStringLiteral("soremina-calc-%1-Folder").arg(ended), false);
    QDir(temp.filePath(folderMarker)).mkpath(TempFolderMarker);

    RemoveLeftoverTempFoldersOf(temp.path(), getuid());
    for (const QString& name : leftovers)
        EXPECT_FALSE(Exists(name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(Exists(name)) << name.toStdString();
    EXPECT_TRUE(Exists(folderMarker));
}

TEST_F(LeftoverFolders, AnotherUsersFoldersStay)
{
    const QString ours = Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(ended));
    // Seen by another user, ours are another user's.
    RemoveLeftoverTempFoldersOf(temp.path(), getuid() + 1);
    EXPECT_TRUE(Exists(ours));

    // Made by another user, where the test can act as one.
    ASSERT_EQ(chmod(QFile::encodeName(temp.path()).constData(), 01777), 0);
    const QString theirs = QStringLiteral("soremina-profile-%1-XyZ123").arg(ended);
    if (!AsOtherUser([&] {
            const QDir folder(temp.filePath(theirs));
            return QDir().mkpath(folder.path()) && QFile(folder.filePath(TempFolderMarker)).open(QIODevice::WriteOnly);
        }))
        GTEST_SKIP() << "making another user's folder needs root";
    RemoveLeftoverTempFoldersOf(temp.path(), getuid());
    EXPECT_TRUE(Exists(theirs));
    EXPECT_FALSE(Exists(ours));
}

TEST_F(LeftoverFolders, NothingIsDoneWhereTheTemporaryPathIsMissingOrRelative)
{
    const QString leftover = Make(QStringLiteral("soremina-calc-%1-aB3dE9").arg(ended));
    const CurrentFolder current(temp.path());
    for (const QByteArray& setting : {QByteArray("."), QByteArray("./"), QByteArray("relative"),
                                      QByteArray("/no/such/folder"), temp.filePath(leftover).toLocal8Bit() + "/x"}) {
        const TempDirSetting tmpdir(setting);
        EXPECT_EQ(TempFolderPath(), QString()) << setting.toStdString();
        RemoveLeftoverTempFolders();
        EXPECT_FALSE(NewTempFolder(CalcFolderKind)) << setting.toStdString();
        EXPECT_TRUE(Exists(leftover)) << setting.toStdString();
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{leftover})
            << setting.toStdString();
    }
    RemoveLeftoverTempFoldersOf(QStringLiteral(""), getuid());
    RemoveLeftoverTempFoldersOf(QStringLiteral("."), getuid());
    EXPECT_TRUE(Exists(leftover));

    const TempDirSetting tmpdir(temp.path().toLocal8Bit());
    RemoveLeftoverTempFolders();
    EXPECT_FALSE(Exists(leftover));
}

TEST_F(LeftoverFolders, TheProgramsFoldersHaveTheFormAndTheMarkerTheCleanUpLooksFor)
{
    const TempDirSetting tmpdir(temp.path().toLocal8Bit());
    EXPECT_EQ(TempFolderPath(), temp.path());
    for (const QString& kind : {CalcFolderKind, ProfileFolderKind}) {
        const std::unique_ptr<QTemporaryDir> folder = NewTempFolder(kind);
        ASSERT_TRUE(folder);
        const QString name = QFileInfo(folder->path()).fileName();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^soremina-%1-%2-[A-Za-z0-9]{6}$").arg(kind).arg(getpid()))
                        .match(name)
                        .hasMatch())
            << name.toStdString();
        EXPECT_TRUE(QFileInfo(QDir(folder->path()).filePath(TempFolderMarker)).isFile());
        EXPECT_EQ(QFileInfo(folder->path()).absolutePath(), temp.path());
    }
}

}  // namespace
