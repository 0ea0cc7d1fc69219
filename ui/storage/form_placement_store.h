// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps one window's position, size and show state in its section of the
// settings file. The window calls the three moments itself:
//
//   BeforeShow()     each time it is about to be shown, before Qt maps it
//                    (from its setVisible(true) override while !isVisible())
//   CloseAccepted()  once it has agreed to close (end of an accepting closeEvent)
//   ShutDown()       from its destructor
//
// The log window's two placement stores, FormPlacement1 and FormPlacement2,
// read and write the same keys with the same values one after the other, so
// one store object serves for both.
//
// A store writes nothing until it has read its section in this run, and at
// shut-down only when the window was shown since the last write. Hiding a
// window without closing it neither reads nor writes.
//
// Keys, in the order written (a screen suffix is "(1024x768)"):
//   FormVersion=0  Flags  ShowCmd (1 normal, 2 minimised, 3 maximised)
//   PixelsPerInch  MinMaxPos<suffix>  MinMaxPos  NormPos<suffix>  NormPos  Visible
// X11 window managers report no placement flags and no minimised or maximised
// positions, so Flags is 0 and MinMaxPos "-1,-1,-1,-1", as a window manager
// writes for a window it has never placed. NormPos is the normal (neither
// minimised nor maximised) placement as X11 takes it: left and top of the
// frame, right = left + width and bottom = top + height of the window's
// client area. Taking the frame's size instead would grow the window by its
// frame on every run, since the frame is unknown before the window is mapped.
// A restored NormPos is held where the user can reach the window: its size
// within the available area of a screen and not below the window's minimum,
// its title bar moved back onto that screen (hand-edited numbers may be any int).
#include <QRect>
#include <QString>
#include <filesystem>
#include <string>

class QWidget;

namespace chronika {

class ProfileFile;

class FormPlacementStore {
public:
    // The main window's show state stands for the whole application: when it
    // is restored minimised, every window of the application is minimised.
    enum class Role { MainWindow, OtherWindow };

    FormPlacementStore(QWidget& window, QString section, const QString& settingsFilePath,
                       Role role = Role::OtherWindow);
    virtual ~FormPlacementStore() = default;
    FormPlacementStore(const FormPlacementStore&) = delete;
    FormPlacementStore& operator=(const FormPlacementStore&) = delete;

    void BeforeShow();
    void CloseAccepted();
    void ShutDown();

    bool HasRead() const { return read_; }
    bool WrittenSinceRead() const { return writtenSinceRead_; }
    // True when the last read put the window at a place stored in its section.
    bool PlacementRestored() const { return placementRestored_; }

    // "(1024x768)" for the primary screen's size in pixels.
    static QString ScreenSuffix();

protected:
    // What a store of more than the placement adds; both run inside the one
    // read or write of the section.
    virtual void WriteMore(ProfileFile& file) const;
    virtual void ReadMore(const ProfileFile& file);

    const std::string& Section() const { return section_; }

private:
    void Read();
    void Write(bool visible);
    void RestorePlacement(const ProfileFile& file);
    // True when the application is to be minimised instead of the window.
    bool RestoreShowState(const ProfileFile& file);
    int ShowCmd() const;

    QWidget& window_;
    std::string section_;
    std::filesystem::path path_;
    Role role_;
    bool read_ = false;
    bool writtenSinceRead_ = false;
    bool placementRestored_ = false;
};

// The available area (screen less panels) of the screen a window whose
// frame is `frame` belongs on: the one holding most of its title bar, else
// the one nearest to its top left corner. Empty when there is no screen.
QRect AvailableAreaFor(const QRect& frame);

} // namespace chronika
