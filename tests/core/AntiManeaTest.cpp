/*
 * Tests the check that refuses a media file when its searched text holds any word of the
 * DataForm's word list. The fixture records the calls the check makes on the main controller and
 * turns the program's end into a thrown ProcessExit, counted in exits. It also fills the five
 * pieces the text is built from: the file path, the main title, the selected playlist row and two
 * library fields. refused() runs CheckManea on kPath and reports whether it ended the program with
 * code 0. Each test varies the pieces or the words, then checks the joined text, the found words,
 * the calls, the message and the exit count.
 */
#include <gtest/gtest.h>

#include "core/AntiManea.h"
#include "core/frmBass.h"
#include "playlist/MediaLibrary.h"
#include "playlist/Playlist.h"
#include "shared/DataForm.h"
#include "support/Controllers.h"
#include "support/PlayerFixture.h"
#include "windows/Main.h"

using testsupport::PlayerFixture;

namespace {

const QString kPath = "/music/Artist/song.mp3";

class AntiManeaTest : public ::testing::Test {
  protected:
    PlayerFixture p;
    AntiManea& filter = p.app->module<AntiManea>();
    DataForm& data = p.form<DataForm>();
    QStringList calls;
    int exits = 0;

    AntiManeaTest() {
        filter.MainCtl.set(std::make_unique<testsupport::RecordingMain>(*p.app, calls));
        // Throwing here stops CheckManea at the exit, as a real end would. Only refused() catches
        // it, so an exit from anywhere else fails the test.
        p.app->setProcessEnd([this](int code) {
            ++exits;
            throw ui::ProcessExit{code};
        });
        p.form<Main>().LbFileName(0).setCaption(kPath);
        p.form<Main>().Titlu.setCaption("song         ");
        Playlist& playlist = p.form<Playlist>();
        playlist.PicList.AddItem("first row");
        playlist.PicList.AddItem("song");
        // Row 1 ("song") is the selected row and so a searched piece; row 0 is never searched.
        playlist.PicList.setListIndex(1);
        p.form<MediaLibrary>().Text1T.setText("Clean title");
        p.form<MediaLibrary>().Text2T.setText("Clean artist");
    }

    void words(const QStringList& list) {
        for (const QString& w : list)
            data.ListaManelisti.AddItem(w);
    }
    // True when the check refused the file (and so ended the program).
    bool refused() {
        try {
            filter.CheckManea(kPath);
        } catch (const ui::ProcessExit& exit) {
            EXPECT_EQ(exit.code, 0);
            return true;
        }
        return false;
    }
};

TEST_F(AntiManeaTest, RefusalStopsTellsAndClosesOnce) {
    // "ignored" matches nothing, while "clean ARTIST" matches "Clean artist" whatever the case, so
    // exactly one word refuses.
    words({"ignored", "clean ARTIST"});
    p.form<frmBass>().BassON.setCaption("True");
    ASSERT_TRUE(refused());
    // The stop comes before the close, and each happens once.
    EXPECT_EQ(calls, QStringList({"SStop", "ClosePlenk"}));
    EXPECT_FALSE(p.app->isLoaded<frmBass>()) << "the audio host is released";
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(p.dialogs->count("MsgBox"), 1);
    const auto& box = p.dialogs->shown.back();
    EXPECT_EQ(box.text, "Manea detectata! Plenk Player nu poate deschide fisierul " + kPath);
    EXPECT_EQ(box.title, "Plenk Player");
    EXPECT_EQ(box.buttons, ui::vbOKOnly);
}

TEST_F(AntiManeaTest, SearchedTextJoinsTheFivePiecesWithBlanks) {
    p.form<Main>().Titlu.setCaption("");
    words({"artist"});
    ASSERT_TRUE(refused());
    // The title piece is empty, so two blanks stand between the path and "song": path, "", row,
    // Text1T, Text2T joined by single blanks.
    EXPECT_EQ(data.CuvinteCheieManele.Caption(), kPath + "  song Clean title Clean artist");
    // Each occurrence is kept as it is written in the searched text: the path's "Artist", then the
    // library field's "artist".
    EXPECT_EQ(data.lstFoundWords.items(), QStringList({"Artist", "artist"}));
}

TEST_F(AntiManeaTest, WordMatchesWhateverItsCase) {
    p.form<MediaLibrary>().Text1T.setText("Best of ABC");
    words({"abc"});
    EXPECT_TRUE(refused());
}

TEST_F(AntiManeaTest, WordMatchesUpperCasedNonAsciiLetters) {
    p.form<MediaLibrary>().Text2T.setText("Ștefan și Élodie");
    words({"ȘI ÉLODIE"});
    EXPECT_TRUE(refused());
}

TEST_F(AntiManeaTest, WordMatchesAcrossTheJoiningBlank) {
    p.form<MediaLibrary>().Text1T.setText("ends in x");
    p.form<MediaLibrary>().Text2T.setText("y begins");
    // "x y" is found only because the blank joining Text1T and Text2T makes "…in x y begins…".
    words({"x y"});
    EXPECT_TRUE(refused());
}

TEST_F(AntiManeaTest, WordOnlyInThePlaylistRowRefuses) {
    p.form<Playlist>().PicList.setList(1, "Forbidden tune");
    words({"forbidden"});
    EXPECT_TRUE(refused());
}

// A file opened directly is not the selected row: that row's text is no part of it.
TEST_F(AntiManeaTest, TheSelectedRowIsNoPartOfAFileOpenedDirectly) {
    p.form<Playlist>().PicList.setList(1, "Forbidden tune");
    // With FromPlaylist "False" the row's "Forbidden tune" is left out, so the word finds nothing.
    data.FromPlaylist.setCaption("False");
    words({"forbidden"});
    EXPECT_FALSE(refused());
}

TEST_F(AntiManeaTest, WordAtTheStartOfThePathRefuses) {
    words({"/MUSIC/"});
    EXPECT_TRUE(refused());
}

TEST_F(AntiManeaTest, CleanFileGoesOnWithAnEmptySearchedText) {
    // Empty words are skipped, and "song.mp4" is not in "song.mp3". With nothing found, the
    // searched-text caption is left empty.
    words({"", "nothing here", "", "song.mp4"});
    EXPECT_FALSE(refused());
    EXPECT_EQ(data.CuvinteCheieManele.Caption(), "");
    EXPECT_EQ(data.lstFoundWords.ListCount(), 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(p.dialogs->count("MsgBox"), 0);
    EXPECT_EQ(exits, 0);
}

TEST_F(AntiManeaTest, EmptyOrBlankListRefusesNothing) {
    EXPECT_FALSE(refused());
    words({"", ""});
    EXPECT_FALSE(refused());
}

}  // namespace
