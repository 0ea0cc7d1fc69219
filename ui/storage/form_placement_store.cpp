#include "ui/storage/form_placement_store.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <cmath>
#include <optional>
#include <vector>

#include "settings/profile_file.h"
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
std::optional<std::string> PositionText(const ProfileFile& file, const std::string& section,
                                        const char* key)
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

} // namespace

FormPlacementStore::FormPlacementStore(QWidget& window, QString section,
                                       const QString& settingsFilePath, Role role)
    : window_(window),
      section_(section.toStdString()),
      path_(QFile::encodeName(settingsFilePath).toStdString()),
      role_(role)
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
        auto file = ProfileFile::Load(path_);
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
        file.Save(path_);
        writtenSinceRead_ = true;
    } catch (...) {
        ReportFailure(MessageOfCurrentException());
    }
}

void FormPlacementStore::Read()
{
    writtenSinceRead_ = false;
    const auto file = ProfileFile::Load(path_);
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
    auto rectangle = std::vector<int>{current.left(), current.top(),
                                      current.left() + current.width(),
                                      current.top() + current.height()};
    if (normPos)
        rectangle = FourNumbers(*normPos, rectangle);
    const int left = rectangle[0];
    const int top = rectangle[1];
    int right = rectangle[2];
    int bottom = rectangle[3];
    // A window of fixed size keeps its size and takes the stored position.
    if (window_.minimumSize() == window_.maximumSize()) {
        right = left + current.width();
        bottom = top + current.height();
    }
    if (right <= left)
        return;
    // move() places the frame, resize() sizes the client area; neither shows
    // the window.
    window_.move(left, top);
    window_.resize(right - left, bottom - top);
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
