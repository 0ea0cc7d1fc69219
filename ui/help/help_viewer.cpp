#include "ui/help/help_viewer.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/help/application_help.h"

namespace chronika {

namespace {
constexpr char ContentsTopic[] = "contents";
constexpr char MainWindowTopic[] = "main-window"; // context number 1
constexpr int TopicIdRole = Qt::UserRole;

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }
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
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme().isEmpty() && url.path().isEmpty() && !url.fragment().isEmpty())
            ShowTopic(url.fragment());
    });

    auto* splitter = new QSplitter;
    splitter->addWidget(navigation_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 500});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    connect(contentsList_, &QListWidget::itemActivated, this, &HelpViewer::OpenItem);
    connect(contentsList_, &QListWidget::itemClicked, this, &HelpViewer::OpenItem);
    connect(indexList_, &QListWidget::itemActivated, this, &HelpViewer::OpenItem);
    connect(indexList_, &QListWidget::itemClicked, this, &HelpViewer::OpenItem);
    connect(searchResults_, &QListWidget::itemActivated, this, &HelpViewer::OpenItem);
    connect(searchResults_, &QListWidget::itemClicked, this, &HelpViewer::OpenItem);
    connect(indexFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        for (int row = 0; row < indexList_->count(); ++row) {
            QListWidgetItem* item = indexList_->item(row);
            item->setHidden(!item->text().startsWith(text.trimmed(), Qt::CaseInsensitive));
        }
    });
    connect(searchEdit_, &QLineEdit::returnPressed, this, &HelpViewer::RunSearch);
    connect(searchButton, &QPushButton::clicked, this, &HelpViewer::RunSearch);
}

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
    if (request.command == HelpCommand::Quit) {
        close();
        return;
    }
    LoadHelpFile(request.helpFile);
    switch (request.command) {
    case HelpCommand::Contents:
        navigation_->setVisible(false);
        ShowTopic(QString::fromLatin1(ContentsTopic));
        break;
    case HelpCommand::Context:
        navigation_->setVisible(false);
        ShowTopic(request.data == 1 ? QString::fromLatin1(MainWindowTopic) : QString::fromLatin1(ContentsTopic));
        break;
    case HelpCommand::Key:
        navigation_->setVisible(false);
        ShowKeyword(request.keyword);
        break;
    case HelpCommand::Tab:
        navigation_->setVisible(true);
        navigation_->setCurrentIndex(1);
        if (currentTopic_.isEmpty())
            ShowTopic(QString::fromLatin1(ContentsTopic));
        break;
    case HelpCommand::Finder:
        navigation_->setVisible(true);
        navigation_->setCurrentIndex(0);
        ShowTopic(QString::fromLatin1(ContentsTopic));
        break;
    case HelpCommand::Quit:
        break;
    }
    Present(request.owner);
}

void HelpViewer::LoadHelpFile(const QString& helpFile)
{
    const QString path = ResolveHelpFile(helpFile);
    if (path == loadedFrom_ && file_.IsLoaded())
        return;
    loadedFrom_ = path;
    file_ = HelpFile::Load(path);
    currentTopic_.clear();
    FillLists();
}

void HelpViewer::FillLists()
{
    contentsList_->clear();
    indexList_->clear();
    searchResults_->clear();
    for (const HelpTopic& topic : file_.Topics()) {
        auto* item = new QListWidgetItem(topic.title, contentsList_);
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
    if (!topic)
        topic = &file_.Topics().first();
    currentTopic_ = topic->id;
    browser_->setHtml(QStringLiteral("<h2>%1</h2>%2").arg(Escaped(topic->title), topic->body));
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
    const QList<HelpKeyword> near = file_.NearMatches(keyword);
    currentTopic_.clear();
    if (near.isEmpty()) {
        ShowMessage(QStringLiteral("No topic found"),
                    QStringLiteral("No help topic matches \"%1\". Try the index for the words help knows.")
                        .arg(keyword));
        return;
    }
    QString html = QStringLiteral("<h2>Topics near \"%1\"</h2><ul>").arg(Escaped(keyword));
    for (const HelpKeyword& entry : near) {
        html += QStringLiteral("<li><a href=\"#%1\">%2</a></li>")
                    .arg(Escaped(entry.topicId), Escaped(entry.keyword));
    }
    browser_->setHtml(html + QStringLiteral("</ul>"));
}

void HelpViewer::ShowMessage(const QString& title, const QString& text)
{
    currentTopic_.clear();
    browser_->setHtml(QStringLiteral("<h2>%1</h2><p>%2</p>").arg(Escaped(title), Escaped(text)));
}

void HelpViewer::RunSearch()
{
    searchResults_->clear();
    const QString word = searchEdit_->text().trimmed();
    if (word.isEmpty())
        return;
    for (const HelpTopic& topic : file_.Topics()) {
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
    if (!id.isEmpty())
        ShowTopic(id);
}

void HelpViewer::Present(QWidget* owner)
{
    if (!isVisible() && owner) {
        const QRect area = owner->frameGeometry();
        move(area.right() + 8, area.top());
    }
    show();
    raise();
    activateWindow();
}

} // namespace chronika
