/*
 * Bridges the seek, volume and equalizer sliders to the audio host form frmBass and to the
 * window's controller. The host's state is held in label captions ("True" or "False"), read and
 * written through bassFlag and setBassFlag so the host is never loaded here. Seeking runs in three
 * steps: focus raises a flag (the host's Scrolling, or StartMoveSlider), scrolling seeks while
 * BassON reads "True", and losing the focus seeks once more and clears both flags. Volume goes to
 * the host while BassON reads "True", otherwise to the controller.
 */
#include "core/BassSeek.h"
#include "core/frmBass.h"
#include "options/Options.h"
#include "platform/ui/RuntimeError.h"
#include "shared/DataForm.h"
#include "windows/Main.h"
#include "windows/MiniForm.h"
#include "windows/TwinSliders.h"

using ui::step;

void Main::connectSliders() {
    connectTwinSliders(*this);
    // Each of the eleven bands, 0 to 10, passes its own index, and any band's focus is sent away
    // to the key sink.
    for (int i = 0; i <= 10; ++i) {
        sldEQR(i).Change.connect([this, i] { sldEQR_Change(i); });
        sldEQR(i).Scroll.connect([this, i] { sldEQR_Scroll(i); });
        sldEQR(i).GotFocus.connect([this] { sldEQR_GotFocus(); });
    }
}

void Main::SliderMoveMultimedia_GotFocus() {
    ScrollbarFocus();
}
void Main::SliderMoveMultimedia_LostFocus() {
    ScrollbarLostFocus();
}
void Main::SliderMoveMultimedia_Scroll() {
    ScrollbarScroll();
}
void Main::Volum_Change() {
    VolumChange();
}
void Main::Volum_GotFocus() {
    VolumFocus();
}
void Main::Volum_Scroll() {
    VolumScroll();
}
// Change and Scroll do the same, so a value set from code and a drag both reach the host.
void Main::sldEQR_Change(int Index) {
    form<frmBass>().MoveScollEq(Index);
}
void Main::sldEQR_Scroll(int Index) {
    form<frmBass>().MoveScollEq(Index);
}
void Main::sldEQR_GotFocus() {
    focusKeySink();
}

QString Main::bassFlag(ui::Label frmBass::*flag) const {
    // An unloaded host reads as "False", so its flags count as off.
    if (!app().isLoaded<frmBass>()) return QStringLiteral("False");
    return (form<frmBass>().*flag).Caption();
}

void Main::setBassFlag(ui::Label frmBass::*flag, const QString& value) {
    if (app().isLoaded<frmBass>()) (form<frmBass>().*flag).setCaption(value);
}

// The key sink of the window in use; a sink that cannot take the focus is skipped.
void Main::focusKeySink() {
    // Any MiniMode caption other than "False" counts as mini mode.
    if (form<DataForm>().MiniMode.Caption() != "False")
        focusMiniKeySink();
    else
        step([&] { KeyFocus.SetFocus(); });
}

// Focusing never loads the mini window: an unloaded one has no sink to take it.
void Main::focusMiniKeySink() {
    if (app().isLoaded<MiniForm>()) step([&] { form<MiniForm>().KeyFocus.SetFocus(); });
}

void Main::ScrollbarFocus() {
    if (bassFlag(&frmBass::BassON) != "False") {
        setBassFlag(&frmBass::Scrolling, "True");
        return;
    }
    // In full screen the seconds counter restarts at 0 when the slider is touched.
    if (form<DataForm>().FullScreenStat.Caption() == "True") FullScreenSec.setCaption("0");
    StartMoveSlider.setCaption("True");
}

void Main::ScrollbarScroll() {
    if (bassFlag(&frmBass::BassON) != "True") return;
    frmBass& bass = form<frmBass>();
    // Scrolling stays "True" only for the time of the seek.
    bass.Scrolling.setCaption("True");
    step([&] { BassSeek::seek(app(), bass.Chan.Caption(), SliderMoveMultimedia(0).value()); });
    bass.Scrolling.setCaption("False");
}

void Main::ScrollbarLostFocus() {
    // The last seek runs before the flags are cleared, so the release position is applied.
    step([&] { SliderMoveMultimedia_Scroll(); });
    StartMoveSlider.setCaption("False");
    setBassFlag(&frmBass::Scrolling, "False");
    const QString mini = form<DataForm>().MiniMode.Caption();
    if (mini == "False") {
        step([&] { KeyFocus.SetFocus(); });
        step([&] { Volum_Scroll(); });
    }
    // The mini window's relay applies its own volume after this returns.
    if (mini == "True") focusMiniKeySink();
}

void Main::VolumChange() {
    if (bassFlag(&frmBass::BassON) == "True")
        form<frmBass>().VolumBass();
    else
        controller().ChangeVolume();
}

void Main::VolumScroll() {
    VolumChange();
}

void Main::VolumFocus() {
    // Touching the volume in full screen restarts the same counter that the seek slider restarts.
    if (form<DataForm>().FullScreenStat.Caption() == "True") FullScreenSec.setCaption("0");
    focusKeySink();
}

void Main::OnOffEq() {
    // Tool button 2 is redrawn with its non-hover look before the bands are applied again.
    setToolButton(2, false);
    UpdateEqualizer();
}

void Main::UpdateEqualizer() {
    // The bands are sent in order from 0 to 10, each through the same path a scroll of that band
    // takes.
    for (int i = 0; i <= 10; ++i)
        step([&] { sldEQR_Scroll(i); });
}
