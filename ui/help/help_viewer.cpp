// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/help_viewer.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/help/application_help.h"

namespace chronika {

namespace {
// Shows the topics of one help file in a window, with a pane of contents, index and search beside
// the page. Requests enter through SendHelp, which loads the file if needed, picks a page and
// brings the window up. New pages go through Open, which records them in the history before Render
// draws them. Back and Forward take a page from the history straight to Render, so stepping
// records nothing. Loading a file empties the history, because Render relies on the topic ids
// there being in the loaded file.
constexpr char ContentsTopic[] = "contents";
constexpr char MainWindowTopic[] = "main-window"; // context number 1
constexpr int TopicIdRole = Qt::UserRole;

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}
} // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Orvik Chronika Help"));
    resize(720, 520);

    navigation_ = new QTabWidget;
    contentsList_ = new QListWidget;
    contentsList_->setObjectName(QStringLiteral("HelpContents"));
    navigation_->addTab(contentsList_, QStringLiteral("&Contents"));

    auto* indexPage = new QWidget;
    indexFilter_ = new QLineEdit;
    indexFilter_->setPlaceholderText(QStringLiteral("Type a keyword"));
    indexFilter_->setAccessibleName(QStringLiteral("Index keyword"));
    indexList_ = new QListWidget;
    indexList_->setObjectName(QStringLiteral("HelpIndex"));
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    indexLayout->addWidget(indexFilter_);
    indexLayout->addWidget(indexList_);
    navigation_->addTab(indexPage, QStringLiteral("&Index"));

    auto* searchPage = new QWidget;
    searchEdit_ = new QLineEdit;
    searchEdit_->setPlaceholderText(QStringLiteral("Search word"));
    searchEdit_->setAccessibleName(QStringLiteral("Search word"));
    auto* searchButton = new QPushButton(QStringLiteral("&Find"));
    searchResults_ = new QListWidget;
    searchResults_->setObjectName(QStringLiteral("HelpSearchResults"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchEdit_);
    searchRow->addWidget(searchButton);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addLayout(searchRow);
    searchLayout->addWidget(searchResults_);
    navigation_->addTab(searchPage, QStringLiteral("&Search"));

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HelpTopic"));
    // Links between topics are "#id"; nothing is opened outside the viewer.
    browser_->setOpenLinks(false);
    browser_->setAccessibleName(QStringLiteral("Help topic"));
    // Reached by Tab too, so the keyboard can scroll it and walk its links.
    browser_->setFocusPolicy(Qt::StrongFocus);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // A link such as "#printing" has only a fragment and opens that topic. A web address has a
        // scheme and "other.html#x" has a path, so both are ignored.
        if (url.scheme().isEmpty() && url.path().isEmpty() && !url.fragment().isEmpty())
            ShowTopic(url.fragment());
    });
    // The actions must exist before the tool bar takes them.
    CreateActions();
    auto* toolBar = new QToolBar;
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions({back_, forward_, home_, print_});

    auto* splitter = new QSplitter;
    splitter->addWidget(navigation_);
    splitter->addWidget(browser_);
    // The page has the stretch, so widening the window widens it and not the pane.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 500});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolBar);
    layout->addWidget(splitter);

    // Tab goes down the pane, then to the page, in the order the controls
    // were made: the tab bar, the fields of the tab shown, the page. (Qt
    // 6.4's setTabOrder through the tab widget's focus proxy cut the page
    // out of that chain.)
    // Choosing a tab (Alt+C, Alt+I, Alt+S or a click) puts the keyboard in it.
    connect(navigation_, &QTabWidget::currentChanged, this, [this] {
        // While the window is not active, a change of tab comes from a request, and SendHelp
        // places the keyboard itself.
        if (isActiveWindow())
            FocusPane();
    });
    // The mouse's side buttons anywhere in the window.
    qApp->installEventFilter(this);

    // Depending on the platform, one click can both activate and click an item. The second call
    // does no harm, since the history ignores a visit to the page already shown.
    connect(contentsList_, &QListWidget::itemActivated, this, &HelpViewer::OpenItem);
    connect(contentsList_, &QListWidget::itemClicked, this, &HelpViewer::OpenItem);
    connect(indexList_, &QListWidget::itemActivated, this, &HelpViewer::OpenItem);
    connect(indexList_, &QListWidget::itemClicked, this, &HelpViewer::OpenItem);
    connect(searchResults_, &QListWidget::itemActivated, this, &HelpViewer::OpenItem);
    connect(searchResults_, &QListWidget::itemClicked, this, &HelpViewer::OpenItem);
    connect(indexFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int row = 0; row < indexList_->count(); ++row) {
            QListWidgetItem* item = indexList_->item(row);
            // An empty filter is a prefix of any keyword, so clearing the field brings all rows
            // back.
            item->setHidden(!item->text().startsWith(text.trimmed(), Qt::CaseInsensitive));
        }
    });
    connect(searchEdit_, &QLineEdit::returnPressed, this, &HelpViewer::RunSearch);
    connect(searchButton, &QPushButton::clicked, this, &HelpViewer::RunSearch);
}

void HelpViewer::CreateActions()
{
    back_ = new QAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"), this);
    back_->setObjectName(QStringLiteral("HelpBack"));
    // Backspace reaches the window only where no text field claims it.
    back_->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Backspace)});
    back_->setToolTip(QStringLiteral("Back to the page before (Alt+Left)"));
    connect(back_, &QAction::triggered, this, &HelpViewer::GoBack);

    forward_ = new QAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"), this);
    forward_->setObjectName(QStringLiteral("HelpForward"));
    forward_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    forward_->setToolTip(QStringLiteral("Forward again (Alt+Right)"));
    connect(forward_, &QAction::triggered, this, &HelpViewer::GoForward);

    home_ = new QAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Home"), this);
    home_->setObjectName(QStringLiteral("HelpHome"));
    home_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    home_->setToolTip(QStringLiteral("The contents (Alt+Home)"));
    connect(home_, &QAction::triggered, this, &HelpViewer::GoHome);

    print_ = new QAction(QStringLiteral("&Print..."), this);
    print_->setObjectName(QStringLiteral("HelpPrint"));
    print_->setShortcut(QKeySequence::Print);
    print_->setToolTip(QStringLiteral("Print this page (Ctrl+P)"));
    connect(print_, &QAction::triggered, this, &HelpViewer::Print);

    auto* switchFocus = new QAction(this);
    switchFocus->setShortcut(QKeySequence(Qt::Key_F6));
    connect(switchFocus, &QAction::triggered, this, &HelpViewer::SwitchFocus);

    // The shortcuts work wherever the keyboard is in this window, but not in the program's other
    // windows.
    for (QAction* action : {back_, forward_, home_, print_, switchFocus})
        action->setShortcutContext(Qt::WindowShortcut);
    // Adding the actions to the window makes their shortcuts live. F6 depends on it, as its action
    // is not on the tool bar.
    addActions({back_, forward_, home_, print_, switchFocus});
    // The history is still empty here, so Back and Forward start out disabled.
    UpdateActions();
}

// A name found nowhere comes back unchanged, so the error that Load then reports shows the name
// that was asked for.
QString HelpViewer::ResolveHelpFile(const QString& helpFile)
{
    if (QFileInfo(helpFile).isAbsolute())
        return helpFile;
    // A bare name: look where an installed program keeps its data.
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("orvik-chronika/") + helpFile);
    return found.isEmpty() ? helpFile : found;
}

void HelpViewer::SendHelp(const HelpRequest& request)
{
    // Quit is answered before anything is loaded, so closing never reads the file.
    if (request.command == HelpCommand::Quit) {
        close();
        return;
    }
    LoadHelpFile(request.helpFile);
    // A topic asked for puts the keyboard on the page, ready to scroll; the
    // index and the finder put it in the pane.
    QWidget* focus = browser_;
    switch (request.command) {
    case HelpCommand::Contents:
        ShowTopic(QString::fromLatin1(ContentsTopic));
        break;
    case HelpCommand::Context:
        // Context number 1 leads to the main window's topic and any other number to the contents.
        ShowTopic(request.data == 1 ? QString::fromLatin1(MainWindowTopic)
                                    : QString::fromLatin1(ContentsTopic));
        break;
    case HelpCommand::Key:
        ShowKeyword(request.keyword);
        break;
    case HelpCommand::Tab:
        navigation_->setCurrentIndex(1);
        focus = indexFilter_;
        // The index can be used beside a topic already on the page, which is left alone. After a
        // message or a near-match list no topic is current, so the contents replace it.
        if (currentTopic_.isEmpty())
            ShowTopic(QString::fromLatin1(ContentsTopic));
        break;
    case HelpCommand::Finder:
        navigation_->setCurrentIndex(0);
        focus = contentsList_;
        ShowTopic(QString::fromLatin1(ContentsTopic));
        break;
    // Answered above; it stands here so that the switch names each command.
    case HelpCommand::Quit:
        break;
    }
    Present(request.owner);
    // This comes last because changing the tab can itself move the keyboard, through FocusPane,
    // and because the window must be up first.
    focus->setFocus(Qt::OtherFocusReason);
}

void HelpViewer::LoadHelpFile(const QString& helpFile)
{
    const QString path = ResolveHelpFile(helpFile);
    // The same file is not read again while the viewer lives, which keeps the page and the history
    // between requests. A failed load is tried again at the next request, so a file put in place
    // later is found.
    if (path == loadedFrom_ && file_.IsLoaded())
        return;
    loadedFrom_ = path;
    file_ = HelpFile::Load(path);
    // What was shown and visited belongs to the old file, and its ids may be absent from the new
    // one.
    currentTopic_.clear();
    history_.Clear();
    UpdateActions();
    FillLists();
}

void HelpViewer::FillLists()
{
    contentsList_->clear();
    indexList_->clear();
    searchResults_->clear();
    for (const HelpTopic& topic : file_.Topics()) {
        auto* item = new QListWidgetItem(topic.title, contentsList_);
        // The id travels with the row, so OpenItem needs neither the row number nor the title,
        // which may occur twice.
        item->setData(TopicIdRole, topic.id);
    }
    for (const HelpKeyword& entry : file_.Index()) {
        auto* item = new QListWidgetItem(entry.keyword, indexList_);
        item->setData(TopicIdRole, entry.topicId);
    }
}

void HelpViewer::ShowTopic(const QString& id)
{
    if (!file_.IsLoaded()) {
        ShowMessage(QStringLiteral("Help is not available"), file_.Error());
        return;
    }
    const HelpTopic* topic = file_.Topic(id);
    // An unknown id, such as a broken link, falls back to the first topic. Load reports a file
    // without topics as an error, so a file it accepted has a first one. The page records the id
    // really shown, not the one asked for.
    Open(HelpPage{topic ? topic->id : file_.Topics().first().id, {}});
}

void HelpViewer::Open(const HelpPage& page)
{
    history_.Visit(page);
    Render(page);
    UpdateActions();
}

void HelpViewer::Render(const HelpPage& page)
{
    if (!page.topicId.isEmpty()) {
        // No null check is needed: ShowTopic puts only ids of existing topics into a page, and the
        // history is emptied when the file changes.
        const HelpTopic* topic = file_.Topic(page.topicId);
        currentTopic_ = topic->id;
        // The title is plain text and is escaped, while the body is rich text already. Filling
        // both places in one arg call keeps a "%2" in the title from being taken for a place to
        // fill.
        browser_->setHtml(QStringLiteral("<h2>%1</h2>%2").arg(Escaped(topic->title), topic->body));
        return;
    }
    // The list is worked out anew on each showing, so the history need only keep the keyword.
    const QList<HelpKeyword> near = file_.NearMatches(page.nearKeyword);
    if (near.isEmpty()) {
        // ShowMessage does the escaping, so the keyword goes in as it is.
        ShowMessage(QStringLiteral("No topic found"),
                    QStringLiteral("No help topic matches \"%1\". Try the index for the words help knows.")
                        .arg(page.nearKeyword));
        return;
    }
    currentTopic_.clear();
    QString html = QStringLiteral("<h2>Topics near \"%1\"</h2><ul>").arg(Escaped(page.nearKeyword));
    for (const HelpKeyword& entry : near) {
        html += QStringLiteral("<li><a href=\"#%1\">%2</a></li>")
                    .arg(Escaped(entry.topicId), Escaped(entry.keyword));
    }
    browser_->setHtml(html + QStringLiteral("</ul>"));
}

void HelpViewer::GoBack()
{
    if (history_.CanGoBack())
        Render(history_.Back());
    // Each step can change whether the other direction is open, so both buttons are refreshed.
    UpdateActions();
}

void HelpViewer::GoForward()
{
    if (history_.CanGoForward())
        Render(history_.Forward());
    UpdateActions();
}

void HelpViewer::GoHome()
{
    // If another tab was in front in the active window, this also moves the keyboard to the
    // contents list.
    navigation_->setCurrentIndex(0);
    ShowTopic(QString::fromLatin1(ContentsTopic));
}

void HelpViewer::UpdateActions()
{
    back_->setEnabled(history_.CanGoBack());
    forward_->setEnabled(history_.CanGoForward());
    home_->setEnabled(file_.IsLoaded());
}

void HelpViewer::Print()
{
    QPrinter printer;
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print Help Topic"));
    if (dialog.exec() == QDialog::Accepted)
        PrintPage(&printer);
}

void HelpViewer::PrintPage(QPrinter* printer) const
{
    browser_->print(printer);
}

void HelpViewer::FocusPane()
{
    switch (navigation_->currentIndex()) {
    case 1:
        indexFilter_->setFocus(Qt::TabFocusReason);
        break;
    case 2:
        searchEdit_->setFocus(Qt::TabFocusReason);
        break;
    default:
        contentsList_->setFocus(Qt::TabFocusReason);
        break;
    }
}

// From anywhere but the page, F6 goes to the page; from the page it goes to the main control of
// the tab in front.
void HelpViewer::SwitchFocus()
{
    if (browser_->hasFocus())
        FocusPane();
    else
        browser_->setFocus(Qt::TabFocusReason);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and so sees events for objects of all kinds in all
    // windows. The widget check must come before the cast, and the window check leaves other
    // windows' side buttons alone.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::BackButton || button == Qt::ForwardButton) {
            button == Qt::BackButton ? GoBack() : GoForward();
            // The press is swallowed even when there is no page to go to, so a side button never
            // acts on the control under the pointer.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::ShowKeyword(const QString& keyword)
{
    if (!file_.IsLoaded()) {
        ShowMessage(QStringLiteral("Help is not available"), file_.Error());
        return;
    }
    if (const HelpTopic* topic = file_.TopicForKeyword(keyword)) {
        ShowTopic(topic->id);
        return;
    }
    // Without an exact match the page is a list of near topics. It enters the history like a
    // topic, even when nothing is near and only a message shows, so Back leads to the page before.
    Open(HelpPage{{}, keyword});
}

void HelpViewer::ShowMessage(const QString& title, const QString& text)
{
    // A message is not a topic; with the id cleared, a later request for the index brings up the
    // contents.
    currentTopic_.clear();
    browser_->setHtml(QStringLiteral("<h2>%1</h2><p>%2</p>").arg(Escaped(title), Escaped(text)));
}

void HelpViewer::RunSearch()
{
    // The old results go even when the word is blank, so an empty search leaves an empty list.
    searchResults_->clear();
    const QString word = searchEdit_->text().trimmed();
    if (word.isEmpty())
        return;
    for (const HelpTopic& topic : file_.Topics()) {
        // The keywords are searched as one line joined by spaces, so "date time" also matches the
        // neighbouring keywords "date" and "time". Results keep the order of the file.
        if (topic.title.contains(word, Qt::CaseInsensitive) || topic.body.contains(word, Qt::CaseInsensitive)
            || topic.keywords.join(QLatin1Char(' ')).contains(word, Qt::CaseInsensitive)) {
            auto* item = new QListWidgetItem(topic.title, searchResults_);
            item->setData(TopicIdRole, topic.id);
        }
    }
    if (searchResults_->count() == 0)
        new QListWidgetItem(QStringLiteral("No topic found"), searchResults_);
}

void HelpViewer::OpenItem(QListWidgetItem* item)
{
    const QString id = item->data(TopicIdRole).toString();
    // The "No topic found" row carries no id, so choosing it does nothing.
    if (!id.isEmpty())
        ShowTopic(id);
}

void HelpViewer::Present(QWidget* owner)
{
    // Only a hidden window is placed, so one the user has moved stays put. An owner's frame at x
    // 100 and 800 wide has its right edge at 899, which puts the viewer at 907.
    if (!isVisible() && owner) {
        const QRect area = owner->frameGeometry();
        move(area.right() + 8, area.top());
    }
    show();
    raise();
    activateWindow();
}

} // namespace chronika
