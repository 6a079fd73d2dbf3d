/*
 * Tests the Playlist window's frame: a minimum size, with controls anchored to its right and
 * bottom edges; a custom scroll bar that mirrors the list box and is re-synced by
 * ScrollTimer_Timer after activation or resize; and the close button. On activation the window
 * resets the main window's layout when no video is open and hands over from MiniForm to Main when
 * a video plays in mini mode. The Resizing flag, set while the resize grip is held, keeps a row
 * drag from starting.
 */
#include "PlaylistFixture.h"
#include "windows/Main.h"
#include "windows/MiniForm.h"

namespace {

class PlaylistFrameTest : public playlisttest::PlaylistFixture {
  protected:
    Playlist& w = p.form<Playlist>();
};

TEST_F(PlaylistFrameTest, BelowTheMinimumComesBackWithTheControlsPlaced) {
    // 2000 by 3000 twips is below the minimum, so the window is brought back to 4000 by 4530.
    w.Move(w.Left(), w.Top(), 2000, 3000);
    EXPECT_EQ(w.Width(), 4000);
    EXPECT_EQ(w.Height(), 4530);
    // Each control keeps a fixed offset from the right or bottom edge; the list, for example, is
    // 180 twips narrower and 850 shorter than the window.
    EXPECT_EQ(w.PicList.Width(), 4000 - 180);
    EXPECT_EQ(w.PicList.Height(), 4530 - 850);
    EXPECT_EQ(w.CloseButton.Left(), 4000 - 820);
    EXPECT_EQ(w.ResizeArea.Top(), 4530 - 195);
    EXPECT_EQ(w.FrameScroll.Left(), 4000 - 350);
    // A larger size checks that the anchoring is not just the minimum's fixed positions.
    w.Move(w.Left(), w.Top(), 7000, 6000);
    EXPECT_EQ(w.ImgTopRight.Left(), 7000 - 1500);
    EXPECT_EQ(w.ItemsLabel.Top(), 6000 - 350);
    EXPECT_EQ(w.ScrollBar.Height(), 6000 - 720);
}

TEST_F(PlaylistFrameTest, ScrollbarMirrorsTheList) {
    preload(100);
    w.Form_Activate();
    // With 100 rows the maximum is 70, so the thumb's range ends at the top row of the last page,
    // not at the last row.
    EXPECT_EQ(w.ScrollBar.max(), 70);
    w.ScrollBar.setValue(20.0);
    // The scroll handler copies the thumb's value to the list's top row.
    w.ScrollBar_Scroll();
    EXPECT_EQ(w.PicList.TopIndex(), 20);
    w.ScrollBar.setValue(70.0);
    w.ScrollBar_Scroll();
    const int lastPageTop = w.PicList.TopIndex();
    w.PicList.setTopIndex(0);
    // Asking for row 99 at the top lets the list clamp it to its own last page, which the thumb's
    // maximum must equal.
    w.PicList.setTopIndex(99);
    EXPECT_EQ(lastPageTop, w.PicList.TopIndex()) << "the thumb at its maximum shows the last page";

    w.ScrollBar.setValue(20.0);
    w.ScrollBar_Scroll();
    w.Move(w.Left(), w.Top(), 6500, 5000);
    EXPECT_EQ(w.ScrollBar.value(), 0.0) << "a resize puts the thumb at the top";
    EXPECT_EQ(w.PicList.TopIndex(), 20) << "the list itself does not scroll";
    // The timer copies the list's top row back to the thumb and refreshes the item count.
    w.ScrollTimer_Timer();
    EXPECT_EQ(w.ScrollBar.value(), 20.0);
    EXPECT_EQ(w.ItemsLabel.Caption(), "Total items: 100");
}

// The bar's last place is that of the empty list; activation after a fill
// must not take the list there.
TEST_F(PlaylistFrameTest, ActivationAfterAFillLeavesTheListAtItsTop) {
    w.Form_Activate();
    w.ScrollTimer_Timer();
    // After activating the empty list and a timer tick, the bar's last position is that of the
    // empty list.
    EXPECT_EQ(w.ScrollBar.ThumbPos(), 0.0) << "the empty list's thumb at the top";
    preload(31);
    w.Form_Activate();
    EXPECT_EQ(w.PicList.TopIndex(), 0);
    EXPECT_EQ(w.ScrollBar.value(), 0.0);
}

// A press on the bar's arrows, track or thumb leaves the keys with the list:
// its moving keys and the shortcuts it hands on.
TEST_F(PlaylistFrameTest, TheScrollbarNeverKeepsTheFocus) {
    w.Show();
    preload(100);
    w.Form_Activate();
    for (ui::PictureBox* part : {&w.ScrollBar.Picture1, &w.ScrollBar.Picture2,
                                 &w.ScrollBar.Picture3, &w.ScrollBar.Picture4}) {
        // Each of the four pictures that make up the bar gets a full left click; focus must go
        // back to the list box after each one.
        part->MouseDown.raise(1, 0, 5, 5);
        part->MouseUp.raise(1, 0, 5, 5);
        EXPECT_EQ(p.app->focusedControl(), &w.PicList);
    }
}

TEST_F(PlaylistFrameTest, EmptyPlaylistCountsNothing) {
    w.ScrollTimer_Timer();
    EXPECT_EQ(w.ItemsLabel.Caption(), "Total items: 0");
    w.Form_Activate();
    // An empty list must not leave a positive range on the bar.
    EXPECT_LE(w.ScrollBar.max(), 0);
}

TEST_F(PlaylistFrameTest, CloseButtonHidesAndRecordsIt) {
    w.Show();
    // PlaylistON records whether the playlist is shown, as the caption "1" or "0".
    p.form<DataForm>().PlaylistON.setCaption("1");
    w.CloseButton_Click();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(p.form<DataForm>().PlaylistON.Caption(), "0");
}

TEST_F(PlaylistFrameTest, ActivationWithoutAVideoRestoresTheAudioLayout) {
    p.form<Main>().LabelVideo.setCaption("something");
    // An actual width of -1 marks that no video is open.
    p.form<Main>().LbActualCx(0).setCaption("-1");
    p.form<DataForm>().MiniMode.setCaption("False");
    w.Form_Activate();
    // The main window's video label is reset to the player's name.
    EXPECT_EQ(p.form<Main>().LabelVideo.Caption(), "PLENK PLAYER");
}

TEST_F(PlaylistFrameTest, ActivationWithAVideoInMiniModeHandsOverToMain) {
    // A positive width, 640, marks an open video, which cannot stay in the mini window.
    p.form<Main>().LbActualCx(0).setCaption("640");
    MiniForm& mini = p.form<MiniForm>();
    mini.Move(1500, 900, mini.Width(), mini.Height());
    p.form<DataForm>().MiniMode.setCaption("True");
    w.Form_Activate();
    EXPECT_EQ(p.form<DataForm>().MiniMode.Caption(), "False");
    // Main takes the mini window's position so the switch does not move the window.
    EXPECT_EQ(p.form<Main>().Left(), 1500);
    EXPECT_EQ(p.form<Main>().Top(), 900);
    EXPECT_TRUE(p.form<Main>().Visible());
    EXPECT_FALSE(mini.isLoaded());
}

TEST_F(PlaylistFrameTest, GripBlocksARowDragUntilReleased) {
    preload(3);
    // A left press on the grip sets Resizing until the button is released.
    w.ResizeArea.MouseDown.raise(1, 0, 10, 10);
    EXPECT_TRUE(w.Resizing);
    w.PicList_MouseMove(1, 0, 10, 10);
    // A row drag with the button held must not start while the grip is held.
    EXPECT_EQ(w.DragRow, -1);
    w.ResizeArea.MouseUp.raise(1, 0, 10, 10);
    EXPECT_FALSE(w.Resizing);
}

}  // namespace
