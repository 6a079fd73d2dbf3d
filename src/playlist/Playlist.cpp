/*
 * The playlist window: a borderless form drawn from images, whose frame pieces, menu buttons, size
 * grip and separate scroll bar are laid out around the PicList list. design places the controls
 * and ends by laying them out for the window's size, connectFrame wires the frame's mouse events,
 * and the playlist operations (ClsPl) are made on first use through pl(). The scroll bar is not
 * the list's own: its value is the list's TopIndex, pushed to the list when the bar moves and
 * pulled back from it on activation and every second by ScrollTimer, which also refreshes the item
 * count.
 */
#include "playlist/Playlist.h"

#include <algorithm>
#include <cmath>

#include "app/PlenkApp.h"
#include "controls/mdlSmooth.h"
#include "persistence/KeyShortcut.h"
#include "platform/ui/RuntimeError.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowMessages.h"
#include "playlist/ClsPl.h"
#include "shared/DataForm.h"
#include "shared/SizeGrip.h"
#include "shared/WindowDrag.h"
#include "windows/FormMeniuri.h"
#include "windows/Main.h"
#include "windows/MiniForm.h"

using ui::step;

namespace {

// Rows the list shows before the scrollbar has anything to scroll.
constexpr int kPageRows = 30;

}  // namespace

Playlist::Playlist(ui::Application& app) : PlayerForm(app, "Playlist") {
    design();
    connectFrame();
    connectList();
}

Playlist::~Playlist() = default;

void Playlist::design() {
    setBorderStyle(vbBSNone);
    setShowInTaskbar(false);
    setCaption("Playlist");
    setBackColor(0x000000);
    Move(500, 4100, 6100, 4530);
    ImgTopLeft.Move(0, 0, 1500, 285);
    ImgTopCenter.Move(1440, 0, 3100, 285);
    for (ui::Image* stretched : {&ImgTopCenter, &ImgLeft, &ImgRight, &ImgBottomCenter})
        stretched->setStretch(true);
    ImgLeft.Move(0, 120, 165, 4230);
    CloseButton.Move(5280, 0, 330, 255);
    Meniu1.Move(240, 0, 735, 255);
    Label1.Move(360, 0, 375, 255);
    Meniu2.Move(1080, 0, 855, 255);
    Label3.Move(1200, 0, 615, 255);
    Meniu3.Move(2040, 0, 855, 255);
    for (auto [label, caption] : {std::pair{&Label1, "File"}, std::pair{&Label3, "Options"}}) {
        label->setCaption(caption);
        label->setForeColor(0xFFFFFF);
        label->setBackStyle(0);
    }
    ItemsLabel.setCaption("Total items:");
    ItemsLabel.setForeColor(0x808080);
    ItemsLabel.setBackStyle(0);
    ItemsLabel.setWidth(1575);
    Shape1.setBorderColor(0x404040);
    shared::lookLikeSizeGrip(ResizeArea);
    PicList.setFont({"Verdana", 8.25f});
    // Files and folders dragged from other programs are the window's to add.
    PicList.setOLEDropMode(ui::Control::vbOLEDropManual);
    FrameScroll.setBorderStyle(0);
    ScrollBar.setContainer(&FrameScroll);
    L1.setVisible(false);
    ScrollTimer.setInterval(1000);
    ScrollTimer.setEnabled(true);
    // Lays the controls out for the 6100 by 4530 size set above.
    ResizePlaylist();
}

void Playlist::connectFrame() {
    // Pressing the top edge or the item count drags the window.
    for (ui::Control* edge :
         std::initializer_list<ui::Control*>{&ImgTopLeft, &ImgTopCenter, &ImgTopRight, &ItemsLabel})
        edge->MouseDown.connect([this](int, int, float, float) { FormMove(*this); });
    CloseButton.Click.connect([this] { CloseButton_Click(); });
    CloseButton.MouseMove.connect([this](int, int, float, float) { hover(nullptr, true); });
    // Each menu button and its caption label light the button on hover and pop its menu on
    // release, at the x given here and 300 down.
    for (auto [button, label, menu, x] :
         {std::tuple{&Meniu1, &Label1, &FormMeniuri::PlaylistMenu1, 250.0f},
          std::tuple{&Meniu2, &Label3, &FormMeniuri::PlaylistMenu2, 1100.0f}}) {
        for (ui::Control* c : std::initializer_list<ui::Control*>{button, label}) {
            c->MouseMove.connect([this, button](int, int, float, float) { hover(button); });
            c->MouseUp.connect([this, menu, x](int, int, float, float) {
                step([&] { PopupMenu(form<FormMeniuri>().*menu, 0, x, 300); });
            });
        }
    }
    // Moving from the size grip onto the bottom-right image puts back the default pointer in place
    // of the grip's sizing pointer.
    ImgBottomRight.MouseMove.connect(
        [this](int, int, float, float) { app().screen().setMousePointer(ui::vbDefault); });
    ResizeArea.MouseDown.connect([this](int, int, float, float) { Resizing = true; });
    ResizeArea.MouseMove.connect([this](int b, int, float, float) { ResizeArea_MouseMove(b); });
    ResizeArea.MouseUp.connect([this](int, int, float, float) { Resizing = false; });
    ScrollBar.Scroll.connect([this] { ScrollBar_Scroll(); });
    ScrollBar.Change.connect([this] { ScrollBar_Scroll(); });
    // The list keeps the keys: its moving keys, and the shortcuts it hands on.
    ScrollBar.GotFocus.connect([this] { step([&] { PicList.SetFocus(); }); });
    ScrollTimer.TimerEvent.connect([this] { ScrollTimer_Timer(); });
}

// Made on the first call and kept for the form's life, so every caller gets the same object.
ClsPl& Playlist::pl() {
    if (!PlaylistOps) PlaylistOps = std::make_unique<ClsPl>(app());
    return *PlaylistOps;
}

void Playlist::FormMove(ui::Form& frm) {
    // Only a normal-sized window is moved; a minimized or maximized one ignores the press.
    if (frm.WindowState() != vbNormal) return;
    handDragToSystem(frm, ui::HTCAPTION);
}

void Playlist::Form_Load() {
    step([&] { mdlSmooth::RoundWindow(*this, 11); });
    for (ui::Image* menu : {&Meniu1, &Meniu2, &Meniu3})
        step([&] { menu->setPicture(form<DataForm>().MeniuNormal.picture()); });
}

void Playlist::ResizePlaylist() {
    step([&] { mdlSmooth::RoundWindow(*this, 9); });
    // Each correction resizes the window, which lays it out again.
    if (Width() < 4000) return setWidth(4000);
    if (Height() < 4530) return setHeight(4530);
    // The window is at least 4000 wide and 4530 high, and the pieces below are placed from its
    // right and bottom edges: at 6100 wide the close button stands at 6100 - 820 = 5280, where
    // design put it.
    const float w = Width();
    const float h = Height();
    step([&] { ResizeArea.Move(w - 195, h - 195, 195, 195); });
    step([&] { ImgLeft.setHeight(h - 300); });
    step([&] { ImgRight.Move(w - 180, 120, 165, h - 300); });
    step([&] { ImgTopCenter.setWidth(w - 2800); });
    step([&] { ImgTopRight.Move(w - 1500, 0, 1500, 285); });
    step([&] { ImgBottomLeft.Move(0, h - 180, 1500, 165); });
    step([&] { ImgBottomCenter.Move(1440, h - 180, w - 2800, 165); });
    step([&] { ImgBottomRight.Move(w - 1500, h - 180, 1500, 165); });
    step([&] { FrameScroll.Move(w - 350, 370, 255, h - 660); });
    step([&] { PicList.Move(120, 360, w - 180, h - 850); });
    step([&] {
        // The bar sits in FrameScroll, so its place is given relative to the frame: at 6100 wide,
        // 6100 - 320 - (6100 - 350) puts it 30 from the frame's left.
        ScrollBar.Move(w - 320 - FrameScroll.Left(), 380 - FrameScroll.Top(), 255, h - 720);
    });
    step([&] { ScrollBar.setValue(0.0); });
    step([&] { ItemsLabel.Move(240, h - 350, 1575, 255); });
    step([&] { Shape1.Move(120, h - 360, w - 500, Shape1.Height()); });
    step([&] { CloseButton.setLeft(w - 820); });
}

// The list keeps its place: the bar may still stand where the list was before
// it was filled or emptied, and a click that activates the window must act on
// the row it was aimed at.
void Playlist::Form_Activate() {
    showListPlace();
    DataForm& data = form<DataForm>();
    Main& main = form<Main>();
    step([&] {
        if (data.MiniMode.Caption() == "True" && main.videoOpen())
            form<MiniForm>().HandOverToMain();
    });
    step([&] { MainCtl.get().applyMciLayout(); });
}

void Playlist::Form_KeyDown(int& KeyCode, int) {
    app().module<KeyShortcut>().ProcessShortcutKey(KeyCode);
}

void Playlist::Form_MouseDown(int, int, float, float) {
    FormMove(*this);
}

void Playlist::Form_MouseMove(int, int, float, float) {
    hover(nullptr);
}

void Playlist::CloseButton_Click() {
    setVisible(false);
    form<DataForm>().PlaylistON.setCaption("0");
}

// overClose only lights the close button and leaves the menu pictures as they are; otherwise menu
// names the button to light (null for none), and with none the pointer and the close button are
// also put back to normal.
void Playlist::hover(ui::Image* menu, bool overClose) {
    DataForm& data = form<DataForm>();
    if (overClose) {
        step([&] { CloseButton.setPicture(data.CloseFocus.picture()); });
        return;
    }
    if (!menu) {
        app().screen().setMousePointer(ui::vbDefault);
        step([&] { CloseButton.setPicture(data.CloseNormal.picture()); });
    }
    for (ui::Image* m : {&Meniu1, &Meniu2, &Meniu3}) {
        const ui::Image& look = m == menu ? data.MeniuHover : data.MeniuNormal;
        step([&] { m->setPicture(look.picture()); });
    }
}

void Playlist::ResizeArea_MouseMove(int Button) {
    app().screen().setMousePointer(ui::vbSizeNWSE);
    // Only a left-button drag resizes: the system takes it as a drag of the bottom-right border,
    // and the Resizing flag set on MouseDown is cleared here.
    if (Button != ui::vbLeftButton) return;
    handDragToSystem(*this, ui::HTBOTTOMRIGHT);
    Resizing = false;
}

// A list that needs no scrolling has a bar of no range, whose thumb stands at
// the top; below its minimum the bar would draw the thumb at the end.
void Playlist::fitScrollRange() {
    // Worked: 100 rows give a maximum of 70; 10 rows give 0 rather than -20.
    step([&] { ScrollBar.setMax(std::max(0, PicList.ListCount() - kPageRows)); });
}

void Playlist::showListPlace() {
    fitScrollRange();
    // The bar follows TopIndex, which the list's own moving keys may have changed.
    step([&] { ScrollBar.setValue(PicList.TopIndex()); });
}

void Playlist::ScrollBar_Scroll() {
    fitScrollRange();
    step([&] {
        ScrollBar.setLargeChange(10);
        ScrollBar.setSmallChange(1);
    });
    step([&] { PicList.setTopIndex(static_cast<int>(std::nearbyint(ScrollBar.value()))); });
    step([&] {
        // At the bar's end the list is asked for its last row as the top, so rows past the bar's
        // range can still be reached: with 100 rows and the bar at 70, TopIndex is set to 70 and
        // then to 99.
        if (ScrollBar.value() == ScrollBar.max()) PicList.setTopIndex(PicList.ListCount() - 1);
    });
    step([&] { PicList.SetFocus(); });
}

void Playlist::ScrollTimer_Timer() {
    // Once a second the bar and the item count follow the list, whatever changed it.
    showListPlace();
    ItemsLabel.setCaption("Total items: " + QString::number(PicList.ListCount()));
}
