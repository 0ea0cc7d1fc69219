// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about/about_box.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <qdrawutil.h>

#include "platform/version_record.h"
#include "ui/base/design_font.h"
#include "ui/base/failure_reporter.h"

namespace chronika {
namespace {

// Places and sizes in pixels at 96 dpi, scaled by the screen's logical dpi.
constexpr int DesignedWidth = 298; // client area
constexpr int DesignedHeight = 175;

// White, inside a single border, a lowered outer bevel and a raised inner one.
class BevelledPanel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        QRect edge = rect();
        // Single border
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(edge.adjusted(0, 0, -1, -1));
        // Outer bevel, lowered; inner bevel, raised
        edge.adjust(1, 1, -1, -1);
        qDrawShadePanel(&painter, edge, palette(), true, 1);
        edge.adjust(1, 1, -1, -1);
        qDrawShadePanel(&painter, edge, palette(), false, 1);
    }
};

} // namespace

TAboutBox::TAboutBox(QWidget* parent, VersionRecordSource source)
    : QDialog(parent), source_(std::move(source))
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    // A fixed dialog frame: a title bar with its close button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    scale_ = DesignScale(*screen);

    setFont(DesignFont(font()));

    setFixedSize(Scaled(DesignedWidth), Scaled(DesignedHeight));
    CreateControls();
}

QString TAboutBox::DesignedComments()
{
    return QStringLiteral("To help in Family History calculations and what ifs. "
                          "See Help (F1) for more information.");
}

int TAboutBox::Scaled(int designed) const
{
    return qRound(designed * scale_);
}

void TAboutBox::CreateControls()
{
    panel1_ = new BevelledPanel(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setGeometry(rect());
    QPalette white = panel1_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel1_->setPalette(white);
    panel1_->setAutoFillBackground(true);
    // Labels leave the mouse alone, so a click on any of them, the picture
    // included, reaches the panel.
    panel1_->installEventFilter(this);

    auto* programIcon = new QLabel(panel1_);
    programIcon->setObjectName(QStringLiteral("ProgramIcon"));
    programIcon->setGeometry(Scaled(8), Scaled(8), Scaled(89), Scaled(81));
    programIcon->setPixmap(QPixmap(QStringLiteral(":/chronika/about/acorn.png")));
    programIcon->setScaledContents(true); // the 75 x 65 emblem stretched to its frame

    // The design-time texts of these three are never seen: activation fills them.
    productName_ = AddLabel(QStringLiteral("ProductName"), 104, 8);
    QFont bold = productName_->font();
    bold.setBold(true);
    productName_->setFont(bold);
    AddLabel(QStringLiteral("Label2"), 104, 32, QStringLiteral("Build:"));
    buildNo_ = AddLabel(QStringLiteral("BuildNo"), 136, 32);
    copyright_ = AddLabel(QStringLiteral("Copyright"), 104, 56);

    QLabel* mail =
        AddLabel(QStringLiteral("Label1"), 104, 72, QStringLiteral("E-mail: chronika@orvik.example"));
    QLabel* site =
        AddLabel(QStringLiteral("Label3"), 48, 96, QStringLiteral("Web: https://chronika.orvik.example"));
    for (QLabel* contact : {mail, site}) {
        QFont italic = contact->font();
        italic.setItalic(true);
        contact->setFont(italic);
        contact->adjustSize();
    }

    comments_ = AddLabel(QStringLiteral("Comments"), 24, 120, DesignedComments());
    comments_->setAlignment(Qt::AlignCenter);
    comments_->setWordWrap(true);
    comments_->setGeometry(Scaled(24), Scaled(120), Scaled(239), Scaled(26));
}

QLabel* TAboutBox::AddLabel(const QString& name, int left, int top, const QString& text)
{
    auto* label = new QLabel(text, panel1_);
    label->setObjectName(name);
    label->move(Scaled(left), Scaled(top));
    label->adjustSize();
    return label;
}

void TAboutBox::ShowAbout()
{
    show();
    raise();
    activateWindow();
}

void TAboutBox::setVisible(bool visible)
{
    // Qt sets WA_Moved once the box has a place of its own: the user's, or
    // the centre chosen here at its first showing.
    if (visible && !testAttribute(Qt::WA_Moved)) {
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        QRect place(QPoint(), size());
        place.moveCenter(screen->availableGeometry().center());
        move(place.topLeft());
    }
    QDialog::setVisible(visible);
}

bool TAboutBox::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    // A click: the left button let go over the panel (or a label on it).
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const auto* control = qobject_cast<QWidget*>(watched);
        if (mouse->button() == Qt::LeftButton && control
            && control->rect().contains(mouse->position().toPoint())) {
            OKButtonClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::FormActivate()
{
    // Read afresh every time: nothing is kept between activations.
    RunCommand([this] {
        const auto bytes = source_ ? source_() : std::nullopt;
        const auto record = bytes ? VersionRecord::Parse(*bytes) : std::nullopt;
        const AboutTexts texts = TextsFromVersionRecord(record ? &*record : nullptr);
        const auto put = [](QLabel* label, const std::u16string& text) {
            label->setText(QString::fromStdU16String(text));
            label->adjustSize();
        };
        put(buildNo_, texts.BuildText);
        put(productName_, texts.ProductName);
        put(copyright_, texts.Copyright);
        // The licence note takes a third line under the designed two.
        comments_->setText(texts.Licence.empty() ? DesignedComments()
                                                 : DesignedComments() + QLatin1Char('\n')
                                                       + QString::fromStdU16String(texts.Licence));
        comments_->resize(Scaled(239), Scaled(texts.Licence.empty() ? 26 : 39));
    });
}

void TAboutBox::OKButtonClick()
{
    close();
}

} // namespace chronika
