/*
 * Exercises ClsPl, the playlist helper that keeps two lists in step: Playlist.PicList holds the
 * shown rows and DataForm.ListaCale the file paths, one path per row. Rows show either a file's
 * display name or its ID3 tag text in the order the Options radio buttons choose. Tags can be read
 * at once or a slice per clock tick. After the rows change, SetJumpList rebuilds JumpForm's search
 * list through a data file. The file dialog's filter follows an Options check box.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "PlaylistFixture.h"
#include "core/Id3Module.h"
#include "options/Options.h"
#include "playlist/ClsPl.h"
#include "playlist/JumpForm.h"
#include "playlist/MediaLibrary.h"
#include "playlist/Playlist.h"
#include "shared/DataForm.h"
#include "support/PlayerFixture.h"

using testsupport::PlayerFixture;

namespace {

using playlisttest::tagBlock;

class ClsPlTest : public ::testing::Test {
  protected:
    // Declared before pl, rows and paths, which are initialised from it; members initialise in
    // declaration order, so moving this line below them would use an unbuilt fixture.
    PlayerFixture p;
    ClsPl pl{*p.app};
    ui::ListBox& rows = p.form<Playlist>().PicList;
    ui::ListBox& paths = p.form<DataForm>().ListaCale;

    // Adds an entry showing its file name, with the given file content.
    void entry(const QString& name, const QByteArray& bytes) {
        // The 200 bytes of filler put the tag after some audio-like data, so the reader must find
        // the tag rather than read the file's start.
        paths.AddItem(p.program.write("Music/" + name, QByteArray(200, 'a') + bytes));
        // Reads back the path just added so the new row's name is derived from exactly what the
        // path list holds, keeping both lists the same length.
        rows.AddItem(ClsPl::displayName(paths.List(paths.ListCount() - 1)));
    }
};

TEST_F(ClsPlTest, DisplayNameIsTheFileNameWithoutItsExtension) {
    EXPECT_EQ(ClsPl::displayName("/music/Artist - Song.mp3"), "Artist - Song");
    EXPECT_EQ(ClsPl::displayName("/music/a.b.c.mp3"), "a.b.c");
    EXPECT_EQ(ClsPl::displayName("/music/No extension"), "No extension");
    // A trailing dot is an empty extension and is dropped with the dot; a leading dot, as in
    // ".hidden", is kept as part of the name.
    EXPECT_EQ(ClsPl::displayName("/music/Trailing dot."), "Trailing dot");
    EXPECT_EQ(ClsPl::displayName("/music.d/plain"), "plain");
    EXPECT_EQ(ClsPl::displayName("/music/.hidden"), ".hidden");
    // Backslashes separate folders too, so Windows-style paths lose their folder part.
    EXPECT_EQ(ClsPl::displayName("C:\\Music\\old.mp3"), "old");
    EXPECT_EQ(ClsPl::displayName("song.ogg"), "song");
    EXPECT_EQ(ClsPl::displayName(""), "");
}

TEST_F(ClsPlTest, ListNoCharAppendsTheNamesOfEveryPath) {
    // The existing row must stay: ListNoChar appends and does not clear the target list.
    rows.AddItem("kept");
    for (const char* path : {"/m/one.mp3", "/m/two", "/m/Ștefan și Élodie.ogg"})
        paths.AddItem(path);
    pl.ListNoChar(rows, paths);
    EXPECT_EQ(rows.items(), QStringList({"kept", "one", "two", "Ștefan și Élodie"}));
}

TEST_F(ClsPlTest, TagTextsReplaceFileNamesInTheChosenOrder) {
    entry("one.mp3", tagBlock("Title One", "Artist"));
    entry("untagged.mp3", "");
    entry("no artist.mp3", tagBlock("Lonely title", ""));
    // The ' ' argument fills the tag fields with spaces, so trimming has to remove padding that is
    // not a zero byte.
    entry("padded.mp3", tagBlock("Two  Words   Three", "Blank padded", ' '));
    // Option18 selects "Artist - Title"; an entry with no tag or no artist keeps its file name.
    p.form<Options>().Option18.setValue(true);
    pl.FileNameToID3();
    EXPECT_EQ(rows.items(), QStringList({"Artist - Title One", "untagged", "no artist",
                                         "Blank padded - TwoWords Three"}));
    EXPECT_TRUE(rows.Visible());
    MediaLibrary& lib = p.form<MediaLibrary>();
    EXPECT_TRUE(lib.Text1T.Text().startsWith("Two  Words   Three"))
        << "the editor shows the last tag";
    EXPECT_EQ(lib.ID3Path.Caption(), paths.List(3));

    // Option19 flips the order to "Title - Artist"; a second run re-reads every row rather than
    // building on the first run's text.
    p.form<Options>().Option19.setValue(true);
    pl.FileNameToID3();
    EXPECT_EQ(rows.List(0), "Title One - Artist");
    EXPECT_EQ(rows.List(1), "untagged") << "the untagged entry keeps its own name";
    // After a full read the search list is rebuilt to match the rows.
    EXPECT_EQ(p.form<JumpForm>().Lista.items(), rows.items());
}

TEST_F(ClsPlTest, UntaggedEntryAfterATaggedOneKeepsItsName) {
    entry("tagged.mp3", tagBlock("Song", "Band"));
    entry("plain.mp3", "");
    // The header is changed from upper-case "TAG" to "Tag", so the block is not recognised and the
    // row keeps its file name.
    entry("Tag.mp3", QByteArray(tagBlock("Lower", "Case")).replace(0, 3, "Tag"));
    pl.FileNameToID3();
    EXPECT_EQ(rows.items(), QStringList({"Band - Song", "plain", "Tag"}));
}

TEST_F(ClsPlTest, EditorShowsTheWholeTagOfTheLastFileRead) {
    QByteArray withAlbum = tagBlock("Song", "Band");
    // Album text goes at byte 63 of the ID3v1 block, after the 3-byte header and the 30-byte title
    // and artist fields.
    withAlbum.replace(63, 5, "Album");
    entry("album.mp3", withAlbum);
    entry("bare.mp3", tagBlock("Other", "Group"));
    MediaLibrary& lib = p.form<MediaLibrary>();
    // Loading the first file's tag fills the editor's album box, which a later read must clear
    // rather than keep.
    lib.readTag(paths.List(0));
    pl.FileNameToID3();
    EXPECT_TRUE(lib.Text1T.Text().startsWith("Other"));
    EXPECT_FALSE(lib.Text3T.Text().startsWith("Album")) << "no album of an earlier file";
}

TEST_F(ClsPlTest, ConsecutiveEqualTitlesEachShowTheirTag) {
    entry("first.mp3", tagBlock("Intro", "Band A"));
    entry("second.mp3", tagBlock("Intro", "Band B"));
    entry("third.mp3", tagBlock("Intro", "Band C"));
    pl.FileNameToID3();
    // Equal titles in adjacent rows still each get their own artist, so no row reuses the previous
    // row's text.
    EXPECT_EQ(rows.items(), QStringList({"Band A - Intro", "Band B - Intro", "Band C - Intro"}));
}

// The start-up reading: a slice of rows per tick, rows the tag would not
// change left alone (the selection stays), the search list at the end, and
// no more reading once the playlist shows file names again.
TEST_F(ClsPlTest, TagsReadLaterASliceAtATime) {
    p.form<Options>().Option18.setValue(true);
    for (int i = 0; i < 300; ++i)
        entry(QString("song%1.mp3").arg(i), tagBlock("Title " + QByteArray::number(i), "Band"));
    // Row 1 already shows the text its tag would give, so the reader must leave it, and the
    // selection on it, untouched.
    rows.setList(1, "Band - Title 1");
    rows.setListIndex(1);
    // Only schedules the reading: straight after the call the rows still show file names.
    pl.FileNameToID3Later();
    EXPECT_EQ(rows.List(0), "song0");
    p.clock->advance(1);
    EXPECT_TRUE(pl.readingTags());
    // The first tick covers rows 0 to 255, 256 rows, and stops before row 256.
    EXPECT_EQ(rows.List(255), "Band - Title 255");
    EXPECT_EQ(rows.List(256), "song256");
    EXPECT_EQ(rows.ListIndex(), 1);
    // The search list is filled only once the last slice is done, not after each tick.
    EXPECT_TRUE(p.form<JumpForm>().Lista.items().isEmpty());
    p.clock->advance(1);
    EXPECT_FALSE(pl.readingTags());
    EXPECT_EQ(rows.List(299), "Band - Title 299");
    EXPECT_EQ(p.form<JumpForm>().Lista.items(), rows.items());

    rows.setList(0, "song0");
    pl.FileNameToID3Later();
    // Option15 switches the rows back to file names, so the pending read must stop instead of
    // writing tags over row 0.
    p.form<Options>().Option15.setValue(true);
    p.clock->advance(5);
    EXPECT_FALSE(pl.readingTags());
    EXPECT_EQ(rows.List(0), "song0");
}

TEST_F(ClsPlTest, SearchListIsRebuiltThroughItsFile) {
    JumpForm& jump = p.form<JumpForm>();
    jump.Lista.AddItem("stale");
    for (const char* row : {"first", "second  ", "third"})
        rows.AddItem(row);
    pl.SetJumpList();
    // The stale item is gone and "second  " comes back trimmed after the round trip through the
    // file.
    EXPECT_EQ(jump.Lista.items(), QStringList({"first", "second", "third"}));
    EXPECT_EQ(testsupport::readAll(p.program.file("Data/playlist.data")),
              "first\r\nsecond  \r\nthird\r\n");
}

TEST_F(ClsPlTest, SearchListFollowsThePlaylistWhenItsFileCannotBeWritten) {
    const QString file = p.program.write("Data/playlist.data", "old\r\n");
    // A read-only file makes the write fail; the search list must still be built from the rows and
    // the old file content left as it was.
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    rows.AddItem("new");
    pl.SetJumpList();
    EXPECT_EQ(p.form<JumpForm>().Lista.items(), QStringList({"new"}));
    EXPECT_EQ(testsupport::readAll(file), "old\r\n");
}

TEST_F(ClsPlTest, FileDialogGivesThePathOrNothing) {
    // Check4 at 0 gives the catch-all filter; without a queued answer the dialog counts as
    // cancelled and returns an empty string.
    p.form<Options>().Check4.setValue(0);
    EXPECT_EQ(pl.ShowFileDialog(), "");
    ASSERT_EQ(p.dialogs->count("OpenFile"), 1);
    EXPECT_EQ(p.dialogs->shown[0].text, "Open file");
    // The recorded dialog keeps the filter string in its title field.
    EXPECT_EQ(p.dialogs->shown[0].title, "Media (*.*);|*.*");

    // The queued answer is what the next file dialog returns.
    p.dialogs->fileAnswers.push_back({"/music/chosen.mp3"});
    p.form<Options>().Check4.setValue(1);
    EXPECT_EQ(pl.ShowFileDialog(), "/music/chosen.mp3");
    EXPECT_TRUE(p.dialogs->shown[1].title.startsWith("Media (*.mp3);(*.wav);"));
    EXPECT_TRUE(
        p.dialogs->shown[1].title.endsWith("|*.mp3;*.wav;*.mpg;*.avi;*.mov;*.wmv;*.mpv;"
                                           "*.mpe;*.mpa;*.qt;*.ogm;*.snd;*rmi;*.divx;"
                                           "*.wma;*.mpeg;*.cda;*.mp2;*.mp1;*.mid;*.midi;"
                                           "*.vob;*.dat;*.mp4;*.asf;*.flv;*.M2V;*.3gp;*.ogg;"));
}

}  // namespace
