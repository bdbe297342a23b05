// The package search page: the search row, the category chips, the captions and the list
// of result cards, the background search, and the import and export of the favourites.

#include "ui/screens/search_apps_screen.h"

#include "app/favorites_state.h"
#include "app/program_state.h"
#include "app/workers.h"
#include "core/curated_apps.h"
#include "core/favorites_manager.h"
#include "core/logger.h"
#include "ui/common/chip_grid_layout.h"
#include "ui/common/column_alignment.h"
#include "ui/common/even_heights.h"
#include "ui/common/icons.h"
#include "ui/common/line_edit_menu.h"
#include "ui/common/message_box.h"
#include "ui/common/page_layout.h"
#include "ui/screens/result_card.h"
#include "ui/screens/search_run.h"
#include "ui/theme.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>

namespace keelgate {

namespace {

// The texts of the page, and the captions above its list (shared with the installed
// applications screen's), in their translation contexts.
struct SearchAppsScreenText {
    Q_DECLARE_TR_FUNCTIONS(SearchAppsScreen)
};
struct ColumnHeaderText {
    Q_DECLARE_TR_FUNCTIONS(_ColumnHeader)
};

}  // namespace

using search_apps_screen::kFavoritesKey;
using search_apps_screen::kOthersKey;

namespace {

// The categories' display texts, listed once so that the translation tools find them.
const char* const kCategoryTexts[] = {
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Favorites"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Browsers"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Productivity & Office"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Development"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Multimedia"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Graphics & Design"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Communication"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "System Utilities"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Security & Privacy"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Gaming"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Compression & File Management"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Messaging"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Internet"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Filesharing"),
    QT_TRANSLATE_NOOP("SearchAppsScreen", "Others"),
};

struct CategoryIcon {
    const char* key;
    const char* icon;
};
constexpr CategoryIcon kCategoryIcons[] = {
    {"Favorites", "fa5s.star"},
    {"Browsers", "fa5s.globe"},
    {"Productivity & Office", "fa5s.file-alt"},
    {"Development", "fa5s.code"},
    {"Multimedia", "fa5s.play-circle"},
    {"Graphics & Design", "fa5s.paint-brush"},
    {"Communication", "fa5s.video"},
    {"System Utilities", "fa5s.tools"},
    {"Security & Privacy", "fa5s.shield-alt"},
    {"Gaming", "fa5s.gamepad"},
    {"Compression & File Management", "fa5s.folder-open"},
    {"Messaging", "fa5s.comment-dots"},
    {"Internet", "fa5s.wifi"},
    {"Filesharing", "fa5s.exchange-alt"},
    {"Others", "fa5s.ellipsis-h"},
};

// A list row from a catalogue entry (installed through WinGet).
ResultRow row_for(const CuratedApp& app) {
    return ResultRow{app.name.toString(), app.package_id.toString(), QStringLiteral("winget")};
}

// The rows by name in lower case, compared code point by code point; rows of equal names
// keep their order. Each name is lowered once.
QList<ResultRow> sorted_by_name(QList<ResultRow> rows) {
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) keys.append({text::lower(rows.at(i).name), i});
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return text::less_code_points(a.first, b.first); });
    QList<ResultRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : std::as_const(keys)) sorted.append(std::move(rows[key.second]));
    return sorted;
}

// The rows of a catalogue category by name; none for an unknown key.
QList<ResultRow> catalogue_rows(const QString& category_key) {
    const CuratedCategory* category = find_curated_category(category_key);
    if (!category) return {};
    QList<ResultRow> rows;
    rows.reserve(static_cast<qsizetype>(category->apps.size()));
    for (const CuratedApp& app : category->apps) rows.append(row_for(app));
    return sorted_by_name(std::move(rows));
}

}  // namespace

namespace search_apps_screen {

QString category_icon(const QString& category_key) {
    for (const CategoryIcon& entry : kCategoryIcons) {
        if (category_key == QLatin1String(entry.key)) return QString::fromLatin1(entry.icon);
    }
    return QString::fromLatin1(kDefaultCategoryIcon);
}

QString default_export_file_name() {
    return QStringLiteral("tarvello_keelgate_favorites_%1.json").arg(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")));
}

QString favorites_dialog_folder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace search_apps_screen

// ---- chip and header ----

CategoryButton::CategoryButton(const QString& category_key, const QString& display_name, QWidget* parent)
    : TabButton(parent), category_key(category_key) {
    setObjectName(QStringLiteral("categoryChip"));
    // "&&" shows one ampersand and makes no keyboard shortcut.
    QString text = QStringLiteral("  ") + display_name;
    setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
    setToolTip(display_name);
    setIcon(keelgate::icon(search_apps_screen::category_icon(category_key), COLORS.color("text_secondary")));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(kHeight);
    setAccessibleName(display_name);
}

QSize CategoryButton::sizeHint() const {
    QSize hint = TabButton::sizeHint();
    // Taller than kHeight only for a font that needs it.
    hint.setHeight(qMax(kHeight, hint.height()));
    return hint;
}

ResultColumnHeader::ResultColumnHeader(QWidget* /*screen*/, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->setSpacing(12);
    auto* name = new QLabel(ColumnHeaderText::tr("Name"));
    name->setObjectName(QStringLiteral("columnHeader"));
    layout->addWidget(name, 1);
    auto* action = new QLabel(ColumnHeaderText::tr("Action"));
    action->setObjectName(QStringLiteral("columnHeader"));
    action->setFixedWidth(search_apps_screen::action_column_width());
    layout->addWidget(action);
}

// ---- the page ----

SearchAppsScreen::SearchAppsScreen(QWidget* parent) : QWidget(parent) {
    QVBoxLayout* layout = page_column(this, 12);
    layout->addWidget(page_title(SearchAppsScreenText::tr("Search Apps")));

    status_label_ = new QLabel(SearchAppsScreenText::tr("Type a name and press Search, or pick a category below. If an application "
                                         "doesn't show as installed, go to Installed Apps or Dashboard and run a scan."));
    status_label_->setObjectName(QStringLiteral("screenPlaceholder"));
    status_label_->setTextFormat(Qt::PlainText);
    status_label_->setWordWrap(true);
    // Room for two lines from the start: the one-line counts that replace the two-line
    // hint would otherwise pull the search row and the chips up.
    status_label_->ensurePolished();
    status_label_->setMinimumHeight(
        status_label_->fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, QStringLiteral("X\nX")).height());
    layout->addWidget(status_label_);

    auto* search_row = new QHBoxLayout;
    search_box_ = new QLineEdit;
    search_box_->setPlaceholderText(SearchAppsScreenText::tr("Search for software..."));
    search_box_->setAccessibleName(search_box_->placeholderText());
    search_box_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(search_box_, &QLineEdit::returnPressed, this, &SearchAppsScreen::start_search);
    connect(search_box_, &QWidget::customContextMenuRequested, this, &SearchAppsScreen::on_search_box_context_menu);
    search_row->addWidget(search_box_, 1);

    search_button_ = new QPushButton(SearchAppsScreenText::tr("Search"));
    search_button_->setObjectName(QStringLiteral("primaryButton"));
    search_button_->setCursor(Qt::PointingHandCursor);
    connect(search_button_, &QPushButton::clicked, this, &SearchAppsScreen::start_search);
    search_row->addWidget(search_button_);

    // Two blanks set the text off from the star, as on the chips and the sidebar.
    const QIcon star = icon(QStringLiteral("fa5s.star"), COLORS.color("accent"));
    import_favorites_button_ = new QPushButton(star, QStringLiteral("  ") + SearchAppsScreenText::tr("Import"));
    import_favorites_button_->setAccessibleName(SearchAppsScreenText::tr("Import"));
    import_favorites_button_->setCursor(Qt::PointingHandCursor);
    import_favorites_button_->setToolTip(SearchAppsScreenText::tr("Import favorites from a JSON file"));
    connect(import_favorites_button_, &QPushButton::clicked, this, &SearchAppsScreen::import_favorites_from_user);
    search_row->addWidget(import_favorites_button_);

    export_favorites_button_ = new QPushButton(star, QStringLiteral("  ") + SearchAppsScreenText::tr("Export"));
    export_favorites_button_->setAccessibleName(SearchAppsScreenText::tr("Export"));
    export_favorites_button_->setCursor(Qt::PointingHandCursor);
    export_favorites_button_->setToolTip(SearchAppsScreenText::tr("Export favorites to a JSON file"));
    connect(export_favorites_button_, &QPushButton::clicked, this, &SearchAppsScreen::export_favorites_from_user);
    search_row->addWidget(export_favorites_button_);
    even_heights({search_box_, search_button_, import_favorites_button_, export_favorites_button_});
    layout->addLayout(search_row);

    layout->addWidget(build_categories_grid());

    column_header_ = new ResultColumnHeader(this);
    column_header_->hide();
    layout->addWidget(column_header_);

    scroll_area_ = new QScrollArea;
    scroll_area_->setWidgetResizable(true);
    scroll_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The favourites' list follows the favourites in memory (a card's toggle, an import,
    // the read at the start): the cards need no hook of their own.
    column_ = new ResultColumn(scroll_area_, {});
    scroll_area_->setWidget(column_);
    layout->addWidget(scroll_area_, 1);
    // The cards' inner margin of 14 inside their 1-pixel frame.
    align_header_with_cards(column_header_, scroll_area_, 14, 1, ResultColumn::kRightMargin);

    // What the last scan found installed, for the cards' "Installed" mark.
    get_program_state()->load_installed_index();

    FavoritesState* favorites = get_program_state()->favorites();
    favorites->ensure_loaded();
    connect(favorites, &FavoritesState::changed, this, &SearchAppsScreen::on_favorites_changed);
}

QString SearchAppsScreen::category_display_name(const QString& category_key) {
    for (const char* text : kCategoryTexts) {
        if (category_key == QLatin1String(text)) return SearchAppsScreenText::tr(text);
    }
    return category_key;
}

QStringList SearchAppsScreen::ordered_category_keys() const {
    QList<std::pair<QString, QString>> middle;  // (display text in lower case, key)
    for (const CuratedCategory& category : CURATED_CATEGORIES) {
        const QString key = category.name.toString();
        if (key == QLatin1String(kFavoritesKey) || key == QLatin1String(kOthersKey)) continue;
        middle.append({text::lower(category_display_name(key)), key});
    }
    std::stable_sort(middle.begin(), middle.end(),
                     [](const auto& a, const auto& b) { return text::less_code_points(a.first, b.first); });
    QStringList keys{QString::fromLatin1(kFavoritesKey)};
    for (const auto& entry : middle) keys << entry.second;
    keys << QString::fromLatin1(kOthersKey);
    return keys;
}

QWidget* SearchAppsScreen::build_categories_grid() {
    auto* grid_widget = new QWidget;
    // Five columns when they fit; fewer where a language's names are longer.
    auto* grid = new ChipGridLayout(5, 8, grid_widget);
    grid->setContentsMargins(0, 4, 0, 4);
    category_buttons_.clear();
    chip_order_ = ordered_category_keys();
    for (int i = 0; i < chip_order_.size(); ++i) {
        const QString key = chip_order_[i];
        auto* chip = new CategoryButton(key, category_display_name(key));
        connect(chip, &QPushButton::clicked, this, [this, key] { show_category(key); });
        category_buttons_.insert(key, chip);
        grid->addWidget(chip);
    }
    return grid_widget;
}

QList<ResultCard*> SearchAppsScreen::result_cards() const { return column_->cards(); }

QList<ResultRow> SearchAppsScreen::shown_rows() const {
    QList<ResultRow> rows;
    rows.reserve(column_->row_count());
    for (qsizetype i = 0; i < column_->row_count(); ++i) rows.append(column_->row(i));
    return rows;
}

void SearchAppsScreen::show_category(const QString& category_key) {
    // The list shown again (a chip clicked twice, a favourite changed, an import) stays
    // where the user scrolled it; another list starts at its top.
    const ResultColumn::Scroll scroll =
        active_category_ == category_key ? ResultColumn::Scroll::Keep : ResultColumn::Scroll::ToTop;
    active_category_ = category_key;
    search_box_->clear();
    for (auto it = category_buttons_.cbegin(); it != category_buttons_.cend(); ++it) {
        it.value()->setChecked(it.key() == category_key);
    }

    const bool favorites = category_key == QLatin1String(kFavoritesKey);
    if (favorites) {
        // The favourites in memory, kept in this order, read where they are: no file read,
        // no sort, no copy.
        column_->show_favorites(get_program_state()->favorites(), scroll);
    } else {
        column_->set_rows(catalogue_rows(category_key), scroll);
    }
    const int count = static_cast<int>(column_->row_count());
    column_header_->setVisible(count > 0);
    status_label_->setText(favorites ? SearchAppsScreenText::tr("%n favorite applications.", nullptr, count)
                                     : SearchAppsScreenText::tr("%n recommended applications in this category.", nullptr, count));
}

void SearchAppsScreen::on_favorites_changed() {
    // The column reads the favourites where they are: told of the change, it keeps the
    // cards of the rows that stay and the view where it is.
    if (active_category_ == QLatin1String(kFavoritesKey)) show_category(QString::fromLatin1(kFavoritesKey));
}

void SearchAppsScreen::on_search_box_context_menu(const QPoint& position) {
    show_line_edit_context_menu(search_box_, search_box_->mapToGlobal(position));
}

void SearchAppsScreen::start_search() {
    const QString query = text::strip(search_box_->text());
    if (query.isEmpty() || search_runner_) return;

    for (CategoryButton* chip : std::as_const(category_buttons_)) chip->setChecked(false);
    active_category_.reset();
    search_button_->setEnabled(false);
    search_button_->setText(SearchAppsScreenText::tr("Searching..."));
    status_label_->setText(SearchAppsScreenText::tr("Searching, this may take a few seconds..."));
    clear_cards();

    // The job belongs to the process-wide job keeper: should the page go first, the
    // search still runs to its end and its outcome is dropped.
    search_runner_ = run_in_background(
        this, [query] { return search_apps_screen::run_search(query); },
        [this](const search_apps_screen::SearchOutcome& outcome) { on_search_outcome(outcome.results, outcome.error); },
        [this](const QString& message) { on_search_outcome({}, message); });
}

void SearchAppsScreen::on_search_outcome(const QList<SearchResult>& results, const std::optional<QString>& error) {
    end_search();
    // A category picked while the search ran stays on screen: the late outcome is dropped.
    if (active_category_) return;
    if (error) {
        status_label_->setText(text::fill_placeholders(SearchAppsScreenText::tr("Search failed: {0}"), {*error}));
        return;
    }
    render_search_results(results);
    column_header_->setVisible(!results.isEmpty());
    if (results.isEmpty()) {
        status_label_->setText(SearchAppsScreenText::tr("No results found. This is expected on non-Windows systems, if no detection "
                                         "source is available, or if nothing matched your search."));
    } else {
        status_label_->setText(SearchAppsScreenText::tr("%n results found.", nullptr, static_cast<int>(results.size())));
    }
}

void SearchAppsScreen::end_search() {
    search_runner_ = nullptr;
    search_button_->setEnabled(true);
    search_button_->setText(SearchAppsScreenText::tr("Search"));
}

void SearchAppsScreen::render_search_results(const QList<SearchResult>& results) {
    QList<ResultRow> rows;
    rows.reserve(results.size());
    for (const SearchResult& result : results) rows.append(ResultRow{result.name, result.package_id, result.source});
    column_->set_rows(rows, ResultColumn::Scroll::ToTop);
}

void SearchAppsScreen::clear_cards() {
    // The cards go later, not at once: a card may be clearing the list from inside its own
    // handlers.
    column_->set_rows({}, ResultColumn::Scroll::ToTop);
}

void SearchAppsScreen::import_favorites_from_user() {
    const QString title = SearchAppsScreenText::tr("Import Favorites");
    QPointer<SearchAppsScreen> self(this);
    const QString path = QFileDialog::getOpenFileName(this, title, search_apps_screen::favorites_dialog_folder(),
                                                      QStringLiteral("JSON (*.json)"));
    if (!self || path.isEmpty()) return;
    // Read and added in the background; the Favorites list, when shown, follows the change.
    get_program_state()->favorites()->import_file(path, this, [this, title](std::optional<int> added, const QString& error) {
        if (!added) {
            show_message_box(this, QMessageBox::Warning, title,
                             text::fill_placeholders(SearchAppsScreenText::tr("Could not import favorites: {0}"), {error}));
            return;
        }
        show_message_box(this, QMessageBox::Information, title, SearchAppsScreenText::tr("%n new favorites imported.", nullptr, *added));
    });
}

void SearchAppsScreen::export_favorites_from_user() {
    const QString title = SearchAppsScreenText::tr("Export Favorites");
    QPointer<SearchAppsScreen> self(this);
    const QString proposed =
        QDir(search_apps_screen::favorites_dialog_folder()).filePath(search_apps_screen::default_export_file_name());
    const QString path = QFileDialog::getSaveFileName(this, title, proposed, QStringLiteral("JSON (*.json)"));
    if (!self || path.isEmpty()) return;
    // Written in the background from the favourites in memory.
    get_program_state()->favorites()->export_file(path, this, [this, title](const std::optional<QString>& error) {
        if (error) {
            show_message_box(this, QMessageBox::Warning, title,
                             text::fill_placeholders(SearchAppsScreenText::tr("Could not export favorites: {0}"), {*error}));
            return;
        }
        show_message_box(this, QMessageBox::Information, title, SearchAppsScreenText::tr("Favorites exported successfully."));
    });
}

}  // namespace keelgate
