// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/storage/form_placement_store.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "settings/profile_file.h"
#include "settings/settings_file.h"
#include "ui/base/failure_reporter.h"

namespace chronika {

namespace {

constexpr auto NoPositions = "-1,-1,-1,-1";

int ScreenPixelsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

std::string Key(const char* name, const QString& suffix = {})
{
    return name + suffix.toStdString();
}

// Every visible window of the application is minimised (and there is one).
bool ApplicationIsMinimised()
{
    bool anyShown = false;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (!window->isMinimized())
            return false;
        anyShown = true;
    }
    return anyShown;
}

// The window about to be shown takes the minimised state; the ones already
// shown are minimised now.
void MinimiseApplication(QWidget& windowBeingShown)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == &windowBeingShown)
            window->setWindowState((window->windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        else if (window->isVisible())
            window->showMinimized();
    }
}

// The normal placement: frame's left and top, client's width and height.
QRect NormalPlacement(const QWidget& window)
{
    QRect normal = window.geometry();
    if ((window.isMaximized() || window.isFullScreen()) && window.normalGeometry().isValid())
        normal = window.normalGeometry();
    const QPoint frameOffset = window.geometry().topLeft() - window.frameGeometry().topLeft();
    return QRect(normal.topLeft() - frameOffset, normal.size());
}

// "MinMaxPos(1024x768)" when present and not empty, else "MinMaxPos".
std::optional<std::string> PositionText(const ProfileFile& file, const std::string& section, const char* key)
{
    auto text = file.ReadString(section, Key(key, FormPlacementStore::ScreenSuffix()));
    if (!text || text->empty())
        text = file.ReadString(section, key);
    if (text && text->empty())
        return std::nullopt;
    return text;
}

// "10, 20,,30 40" -> 10 20 30 40: words parted by commas and blanks, runs of
// them counting as one; a missing or malformed word takes its default.
std::vector<int> FourNumbers(const std::string& text, std::vector<int> numbers)
{
    std::size_t word = 0;
    std::size_t at = 0;
    while (word < numbers.size()) {
        at = text.find_first_not_of(", ", at);
        if (at == std::string::npos)
            break;
        const auto end = std::min(text.find_first_of(", ", at), text.size());
        if (const auto number = ProfileIntegerFromText(std::string_view(text).substr(at, end - at)))
            numbers[word] = *number;
        ++word;
        at = end;
    }
    return numbers;
}

// A stored normal placement: the frame's left and top, the client's size.
struct Placement {
    std::int64_t left;
    std::int64_t top;
    std::int64_t width;
    std::int64_t height;
};

// What of the title bar must stay on a screen for the user to drag the
// window back: its top strip, this high and this wide (or the whole width
// of a narrower window).
constexpr std::int64_t TitleBarGrip = 24;
constexpr std::int64_t TitleBarReach = 100;

std::int64_t Overlap(std::int64_t start, std::int64_t length, std::int64_t areaStart, std::int64_t areaLength)
{
    return std::max<std::int64_t>(0, std::min(start + length, areaStart + areaLength)
                                         - std::max(start, areaStart));
}

// How far a point lies outside an area, along both axes.
std::int64_t Distance(std::int64_t x, std::int64_t y, const QRect& area)
{
    const auto outside = [](std::int64_t at, std::int64_t start, std::int64_t length) {
        return std::max<std::int64_t>({0, start - at, at - (start + length - 1)});
    };
    return outside(x, area.x(), area.width()) + outside(y, area.y(), area.height());
}

// The available area (screen less panels) of the screen that holds most of
// the title bar, or else the one nearest to the window's corner.
QRect ScreenAreaFor(const Placement& placement)
{
    QRect best;
    std::int64_t bestOverlap = 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        const std::int64_t overlap = Overlap(placement.left, placement.width, area.x(), area.width())
                                     * Overlap(placement.top, TitleBarGrip, area.y(), area.height());
        const std::int64_t distance = Distance(placement.left, placement.top, area);
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && distance < bestDistance)) {
            best = area;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    return best;
}

// The stored placement held where the user can use it, as the placement
// services of common desktops do: the size within the available area of its
// screen and not below the window's minimum, the position moved back so that
// a usable part of the title bar lies on that screen. A hand-edited
// "NormPos=0,0,2000000000,2000000000" gives a window of the screen's size.
// Nothing when there is no screen to place it on.
std::optional<QRect> Reachable(Placement placement, const QSize& minimum)
{
    const QRect area = ScreenAreaFor(placement);
    if (area.isEmpty())
        return std::nullopt;
    placement.width =
        std::max<std::int64_t>(std::min<std::int64_t>(placement.width, area.width()), minimum.width());
    placement.height =
        std::max<std::int64_t>(std::min<std::int64_t>(placement.height, area.height()), minimum.height());
    placement.height = std::max<std::int64_t>(placement.height, 1);
    const std::int64_t reach = std::min(placement.width, TitleBarReach);
    const std::int64_t leftmost = std::int64_t{area.x()} - placement.width + reach;
    const std::int64_t lowest = std::int64_t{area.y()} + area.height() - TitleBarGrip;
    placement.left = std::clamp(placement.left, leftmost,
                                std::max(leftmost, std::int64_t{area.x()} + area.width() - reach));
    placement.top =
        std::clamp(placement.top, std::int64_t{area.y()}, std::max<std::int64_t>(area.y(), lowest));
    return QRect(static_cast<int>(placement.left), static_cast<int>(placement.top),
                 static_cast<int>(placement.width), static_cast<int>(placement.height));
}

} // namespace

QRect AvailableAreaFor(const QRect& frame)
{
    return ScreenAreaFor(Placement{frame.left(), frame.top(), frame.width(), frame.height()});
}

FormPlacementStore::FormPlacementStore(QWidget& window, QString section, const QString& settingsFilePath,
                                       Role role)
    : window_(window), section_(section.toStdString()),
      path_(QFile::encodeName(settingsFilePath).toStdString()), role_(role)
{
}

QString FormPlacementStore::ScreenSuffix()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize();
    return QStringLiteral("(%1x%2)").arg(size.width()).arg(size.height());
}

void FormPlacementStore::BeforeShow()
{
    Read();
}

void FormPlacementStore::CloseAccepted()
{
    if (read_)
        Write(false);
}

void FormPlacementStore::ShutDown()
{
    if (read_ && !writtenSinceRead_)
        Write(true);
}

void FormPlacementStore::WriteMore(ProfileFile&) const {}

void FormPlacementStore::ReadMore(const ProfileFile&) {}

int FormPlacementStore::ShowCmd() const
{
    if (window_.isMinimized() || (role_ == Role::MainWindow && ApplicationIsMinimised()))
        return 2;
    if (window_.isMaximized())
        return 3;
    return 1;
}

void FormPlacementStore::Write(bool visible)
{
    // A failure is shown and closing goes on; the section stays marked as not
    // written, so shut-down tries again.
    try {
        SettingsFile(path_).Update([&](ProfileFile& file) {
            const QString suffix = ScreenSuffix();
            const QRect normal = NormalPlacement(window_);
            const std::string normPos = QStringLiteral("%1,%2,%3,%4")
                                            .arg(normal.left())
                                            .arg(normal.top())
                                            .arg(normal.left() + normal.width())
                                            .arg(normal.top() + normal.height())
                                            .toStdString();
            file.WriteInteger(section_, "FormVersion", 0);
            file.WriteInteger(section_, "Flags", 0);
            file.WriteInteger(section_, "ShowCmd", ShowCmd());
            file.WriteInteger(section_, "PixelsPerInch", ScreenPixelsPerInch());
            file.WriteString(section_, Key("MinMaxPos", suffix), NoPositions);
            file.WriteString(section_, "MinMaxPos", NoPositions);
            file.WriteString(section_, Key("NormPos", suffix), normPos);
            file.WriteString(section_, "NormPos", normPos);
            file.WriteString(section_, "Visible", visible ? "1" : "0");
            WriteMore(file);
        });
        writtenSinceRead_ = true;
    } catch (...) {
        ReportFailure(MessageOfCurrentException());
    }
}

void FormPlacementStore::Read()
{
    writtenSinceRead_ = false;
    placementRestored_ = false;
    const auto file = SettingsFile(path_).Read();
    if (file.ReadInteger(section_, "FormVersion", 0) >= 0) {
        RestorePlacement(file);
        const bool minimiseApplication = RestoreShowState(file);
        ReadMore(file);
        // After the restore reaction, so a log window it shows is minimised too.
        if (minimiseApplication)
            MinimiseApplication(window_);
    }
    // Also after a skipped section, so closing writes it afresh.
    read_ = true;
}

void FormPlacementStore::RestorePlacement(const ProfileFile& file)
{
    // Flags and the minimised and maximised positions have nothing to go back
    // to under X11; MinMaxPos counts only as a position that was found.
    const bool minMaxFound = PositionText(file, section_, "MinMaxPos").has_value();
    const auto normPos = PositionText(file, section_, "NormPos");
    if (file.ReadInteger(section_, "PixelsPerInch", ScreenPixelsPerInch()) != ScreenPixelsPerInch()
        || (!minMaxFound && !normPos))
        return;

    const QRect current = NormalPlacement(window_);
    auto rectangle = std::vector<int>{current.left(), current.top(), current.left() + current.width(),
                                      current.top() + current.height()};
    if (normPos)
        rectangle = FourNumbers(*normPos, rectangle);
    // Any int may stand in the file: width and height in 64 bits.
    Placement stored{rectangle[0], rectangle[1], std::int64_t{rectangle[2]} - rectangle[0],
                     std::int64_t{rectangle[3]} - rectangle[1]};
    // A window of fixed size keeps its size and takes the stored position.
    if (window_.minimumSize() == window_.maximumSize()) {
        stored.width = current.width();
        stored.height = current.height();
    }
    if (stored.width <= 0)
        return;
    const auto placed = Reachable(stored, window_.minimumSize().expandedTo(window_.minimumSizeHint()));
    if (!placed)
        return;
    // move() places the frame, resize() sizes the client area; neither shows
    // the window.
    window_.move(placed->topLeft());
    window_.resize(placed->size());
    placementRestored_ = true;
}

bool FormPlacementStore::RestoreShowState(const ProfileFile& file)
{
    const Qt::WindowStates others = window_.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (file.ReadInteger(section_, "ShowCmd", 0)) {
    case 2:
    case 6:
    case 7:
        if (role_ == Role::MainWindow) {
            window_.setWindowState(others);
            return true;
        }
        window_.setWindowState(others | Qt::WindowMinimized);
        return false;
    case 3:
        window_.setWindowState(others | Qt::WindowMaximized);
        return false;
    default:
        window_.setWindowState(others);
        return false;
    }
}

} // namespace chronika
