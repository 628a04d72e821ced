#include "swatch/ColorMemory.h"

#include "controls/Announcer.h"
#include "controls/Application.h"
#include "model/ColorNameUnit.h"
#include "model/ColorReport.h"
#include "model/ColorVision.h"
#include "model/TerminalLine.h"
#include "store/ColorImport.h"
#include "store/ColorStore.h"
#include "swatch/SwatchReport.h"
#include "window/MainForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The export types in the order of TExportFormat, with their suffixes.
struct TExportType {
    TExportFormat Format;
    QString Filter;
    QString Suffix;
};

const std::array<TExportType, 6>& ExportTypes() {
    static const std::array<TExportType, 6> types = {{
        {TExportFormat::Css, u"CSS custom properties (*.css)"_s, u"css"_s},
        {TExportFormat::Gpl, u"GIMP palette (*.gpl)"_s, u"gpl"_s},
        {TExportFormat::Json, u"JSON (*.json)"_s, u"json"_s},
        {TExportFormat::Tailwind, u"Tailwind CSS theme (*.css)"_s, u"css"_s},
        {TExportFormat::Scss, u"SCSS variables (*.scss)"_s, u"scss"_s},
        {TExportFormat::Tokens, u"Design tokens (*.tokens.json *.json)"_s, u"tokens.json"_s},
    }};
    return types;
}

// The text of an entry, which is also what a screen reader says of it. A
// user's name may hold '&', which a menu would take for a mnemonic.
QString EntryText(const TNamedColor& color) {
    const QString text =
        color.Name.isEmpty() ? SpokenColor(color.Color) : CodeOf(color.Color) + u' ' + color.Name;
    return QString(text).replace(u'&', u"&&"_s);
}

// A saved colour as it is spoken when it comes or goes.
QString SpokenName(const TNamedColor& color) {
    return color.Name.isEmpty() ? CodeOf(color.Color) : color.Name;
}

} // namespace

QString LookAlikesText(const std::vector<TNamedColor>& colors) {
    std::vector<TRgb> rgbs;
    for (const TNamedColor& color : colors)
        rgbs.push_back(color.Color);
    const std::vector<TLookAlike> found = LookAlikes(rgbs);
    const QString most = QString::number(LookAlikeDeltaE, 'f', 2);
    if (found.empty())
        return u"No two saved colours look alike: for normal vision and every colour vision "
               "deficiency they are ΔE OK %1 or more apart."_s.arg(most);
    const auto named = [&colors](int i) {
        const TNamedColor& color = colors[std::size_t(i)];
        return color.Name.isEmpty() ? CodeOf(color.Color) : CodeOf(color.Color) + u' ' + color.Name;
    };
    // The first line is the program's own, with nothing like a tag in it, so
    // the message box shows the names as plain text whatever they hold.
    QStringList lines{u"Saved colours closer than ΔE OK %1, by who sees them so:"_s.arg(most)};
    // A long list is cut short, the rest counted: the box has to fit the
    // screen.
    constexpr std::size_t Shown = 25;
    for (std::size_t k = 0; k < std::min(found.size(), Shown); ++k) {
        QStringList seen;
        for (const auto& [vision, distance] : found[k].Seen)
            seen << VisionName(vision) + u' ' + QString::number(distance, 'f', 3);
        lines << named(found[k].First) + u" and "_s + named(found[k].Second) + u": "_s +
                     seen.join(u", "_s);
    }
    if (found.size() > Shown)
        lines << u"and %1 more pairs"_s.arg(found.size() - Shown);
    return lines.join(u'\n');
}

QIcon SwatchIcon(TRgb color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(color.Red, color.Green, color.Blue));
    // A frame, so that a colour close to the menu's own still shows.
    QPainter painter(&pixmap);
    painter.setPen(Qt::gray);
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

TColorMemory::TColorMemory(TForm1& form, TSwatchReport& report) : QObject(&form), form_(form) {
    connect(&report, &TSwatchReport::MenuBuilt, this, &TColorMemory::AddEntries);
}

TColorMemory::~TColorMemory() {
    // Writes still under way finish here, while what hears their notices
    // is still there; none comes after.
    for (TColorStore* store : std::initializer_list<TColorStore*>{history_.get(), saved_.get()})
        if (store) {
            store->FinishWrites();
            store->OnNotices({});
        }
}

TColorHistory& TColorMemory::History() {
    if (!history_) {
        // The window never waits for the disk, nor for another instance.
        history_ = std::make_unique<TColorHistory>(HistoryFilePath(), TColorStore::TWrites::Aside);
        Hear(*history_, historyNotices_);
        // A notice from a write done aside joins the menu, open or not.
        history_->OnNotices([this] {
            Hear(*history_, historyNotices_);
            if (recent_)
                ShowRecent();
        });
    }
    return *history_;
}

TSavedColors& TColorMemory::Saved() {
    if (!saved_) {
        saved_ = std::make_unique<TSavedColors>(SavedColorsFilePath(), TColorStore::TWrites::Aside);
        Hear(*saved_, savedNotices_);
        saved_->OnNotices([this] {
            Hear(*saved_, savedNotices_);
            if (savedMenu_)
                ShowSaved();
        });
    }
    return *saved_;
}

void TColorMemory::Remember(TRgb color) {
    History().Add(color);
}

void TColorMemory::Hear(TColorStore& store, QStringList& lines) {
    const QStringList notices = store.TakeNotices();
    for (const QString& notice : notices) {
        WriteErrorLine(notice);
        lines << notice;
    }
}

TRgb TColorMemory::Shown() const {
    return form_.RGBColorLabel->Color();
}

void TColorMemory::AddEntries(QMenu* menu) {
    menu->addSeparator();
    recent_ = menu->addMenu(u"Recent colours"_s);
    recent_->setObjectName(u"RecentColorsMenu"_s);
    connect(recent_, &QMenu::aboutToShow, this, &TColorMemory::FillRecent);
    savedMenu_ = menu->addMenu(u"Saved colours"_s);
    savedMenu_->setObjectName(u"SavedColorsMenu"_s);
    connect(savedMenu_, &QMenu::aboutToShow, this, &TColorMemory::FillSaved);
    // Filled now as well: a submenu that is empty until it shows is one a
    // screen reader finds empty, and the keyboard cannot enter.
    FillRecent();
    FillSaved();
}

void TColorMemory::AddNotices(QMenu* menu, const QStringList& lines) {
    for (const QString& line : lines)
        menu->addAction(QString(line).replace(u'&', u"&&"_s))->setEnabled(false);
    if (!lines.isEmpty())
        menu->addSeparator();
}

void TColorMemory::AddColorEntries(QMenu* menu, const std::vector<TNamedColor>& colors,
                                   const QString& none) {
    for (const TNamedColor& color : colors) {
        QAction* entry = menu->addAction(IconOf(color.Color), EntryText(color));
        connect(entry, &QAction::triggered, this, [this, rgb = color.Color] {
            Q_EMIT ColorPassed(rgb, TColorPassage::RememberedColor);
        });
    }
    if (colors.empty())
        menu->addAction(none)->setEnabled(false);
}

void TColorMemory::FillRecent() {
    // Another instance may have added colours since.
    History().Reload();
    ShowRecent();
    ForgetUnlistedIcons();
}

namespace {

// Where the keyboard is in an open menu, to be given back once the menu is
// filled anew (a notice of a write done aside may come while it is open):
// with no entry chosen, the arrows would have nowhere to start from.
int KeyboardPlace(QMenu* menu) {
    return menu->isVisible() ? int(menu->actions().indexOf(menu->activeAction())) : -1;
}

void GiveBackKeyboardPlace(QMenu* menu, int place) {
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = place; place >= 0 && i < actions.size(); ++i)
        if (!actions[i]->isSeparator()) {
            menu->setActiveAction(actions[i]);
            return;
        }
}

} // namespace

void TColorMemory::ShowRecent() {
    const int place = KeyboardPlace(recent_);
    recent_->clear();
    AddNotices(recent_, historyNotices_);
    AddColorEntries(recent_, history_->Colors(), u"No colours yet"_s);
    recent_->addSeparator();
    QAction* clear = recent_->addAction(u"Clear history"_s);
    clear->setObjectName(u"ClearHistoryEntry"_s);
    clear->setEnabled(!history_->Colors().empty());
    connect(clear, &QAction::triggered, this, [this] {
        History().Clear();
        Announce(&form_, u"History cleared"_s);
    });
    GiveBackKeyboardPlace(recent_, place);
}

void TColorMemory::FillSaved() {
    Saved().Reload();
    ShowSaved();
    ForgetUnlistedIcons();
}

void TColorMemory::ShowSaved() {
    // The removal submenu is the saved menu's child; clearing the menu
    // would leave it behind.
    const int place = KeyboardPlace(savedMenu_);
    delete remove_.data();
    savedMenu_->clear();
    AddNotices(savedMenu_, savedNotices_);
    AddColorEntries(savedMenu_, saved_->Colors(), u"No saved colours yet"_s);
    savedMenu_->addSeparator();
    QAction* save = savedMenu_->addAction(u"Save colour…"_s);
    save->setObjectName(u"SaveColorEntry"_s);
    connect(save, &QAction::triggered, this, &TColorMemory::SaveCurrent);
    remove_ = savedMenu_->addMenu(u"Remove a saved colour"_s);
    remove_->setObjectName(u"RemoveSavedColorMenu"_s);
    remove_->setEnabled(!saved_->Colors().empty());
    FillRemove();
    QAction* exportEntry = savedMenu_->addAction(u"Export colours…"_s);
    exportEntry->setObjectName(u"ExportColorsEntry"_s);
    connect(exportEntry, &QAction::triggered, this, &TColorMemory::ExportChosen);
    QAction* lookAlikes = savedMenu_->addAction(u"Check for look-alikes"_s);
    lookAlikes->setObjectName(u"LookAlikesEntry"_s);
    lookAlikes->setEnabled(saved_->Colors().size() >= 2);
    connect(lookAlikes, &QAction::triggered, this,
            [this] { ShowMessage(LookAlikesText(Saved().Colors())); });
    QAction* importEntry = savedMenu_->addAction(u"Import colours…"_s);
    importEntry->setObjectName(u"ImportColorsEntry"_s);
    connect(importEntry, &QAction::triggered, this, &TColorMemory::ImportChosen);
    GiveBackKeyboardPlace(savedMenu_, place);
}

QIcon TColorMemory::IconOf(TRgb color) {
    const quint32 key = quint32(color.Red) << 16 | quint32(color.Green) << 8 | color.Blue;
    auto icon = icons_.find(key);
    if (icon == icons_.end())
        icon = icons_.insert(key, SwatchIcon(color));
    return *icon;
}

void TColorMemory::ForgetUnlistedIcons() {
    QSet<quint32> listed;
    for (const TColorStore* store :
         std::initializer_list<const TColorStore*>{history_.get(), saved_.get()})
        if (store)
            for (const TNamedColor& color : store->Colors())
                listed.insert(quint32(color.Color.Red) << 16 | quint32(color.Color.Green) << 8 |
                              color.Color.Blue);
    icons_.removeIf([&listed](const auto& icon) { return !listed.contains(icon.key()); });
}

void TColorMemory::FillRemove() {
    for (const TNamedColor& color : saved_->Colors()) {
        QAction* entry = remove_->addAction(IconOf(color.Color), EntryText(color));
        connect(entry, &QAction::triggered, this, [this, color] {
            Saved().Remove(color);
            Announce(&form_, u"Removed "_s + SpokenName(color));
        });
    }
}

void TColorMemory::SaveCurrent() {
    const TRgb color = Shown();
    QInputDialog dialog(&form_);
    dialog.setObjectName(u"SaveColorDialog"_s);
    dialog.setWindowTitle(u"Save colour"_s);
    dialog.setLabelText(u"Name for %1:"_s.arg(CodeOf(color)));
    const QString offered = ColorNames->Strings(NearestNamedColor(color).Index);
    dialog.setTextValue(offered);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A name emptied in the field saves under the one offered, which is
    // then the name to confirm.
    QString name = CleanColorName(dialog.textValue());
    if (name.isEmpty())
        name = offered;
    if (!Saved().Add(color, name)) {
        ShowMessage(
            u"Not saved: %1 colours are saved already; remove one first."_s.arg(MostSavedColors));
        return;
    }
    // Said as soon as it is taken: the file is written aside, and what the
    // write has to tell joins the menu later.
    Announce(&form_, u"Saved "_s + name);
}

void TColorMemory::SavePalette(const std::vector<TRgb>& colors) {
    // Numbered on from the palettes saved before, so that a second palette
    // does not read as the first.
    int last = 0;
    for (const TNamedColor& saved : Saved().Colors()) {
        const QString& name = saved.Name;
        if (name.startsWith(PaletteName))
            last = std::max(last, QStringView(name).mid(PaletteName.size()).toInt());
    }
    int saved = 0;
    for (TRgb color : colors) {
        if (!saved_->Add(color, PaletteName + QString::number(last + saved + 1))) {
            ShowMessage(u"Not all saved: %1 colours are saved already; remove some first."_s.arg(
                MostSavedColors));
            break;
        }
        ++saved;
    }
    if (saved > 0)
        Announce(&form_,
                 saved == 1
                     ? u"Saved %1%2"_s.arg(PaletteName).arg(last + 1)
                     : u"Saved %1%2 to %1%3"_s.arg(PaletteName).arg(last + 1).arg(last + saved));
}

bool TColorMemory::ExportTo(const QString& path, TExportFormat format, QString* error) {
    const QString text = ExportText(ColorsToExport(Saved().Colors(), History().Colors()), format);
    // A write that fails half-way leaves the old file, not half a new one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

void TColorMemory::ExportChosen() {
    QFileDialog dialog(&form_, u"Export colours"_s);
    dialog.setObjectName(u"ExportColorsDialog"_s);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const TExportType& type : ExportTypes())
        filters << type.Filter;
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(ExportTypes()[0].Suffix);
    dialog.selectFile(u"colours."_s + ExportTypes()[0].Suffix);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        for (const TExportType& type : ExportTypes())
            if (type.Filter == filter)
                dialog.setDefaultSuffix(type.Suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    TExportFormat format = TExportFormat::Css;
    for (const TExportType& type : ExportTypes())
        if (type.Filter == dialog.selectedNameFilter())
            format = type.Format;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    if (!ExportTo(path, format, &error)) {
        ShowMessage(u"The colours were not exported to %1: %2."_s.arg(path, error));
        return;
    }
    const auto count = ColorsToExport(Saved().Colors(), History().Colors()).size();
    Announce(&form_, u"Exported %1 %2 to %3"_s.arg(count).arg(
                         count == 1 ? u"colour"_s : u"colours"_s, QFileInfo(path).fileName()));
}

QString TColorMemory::ImportFrom(const QString& path) {
    const TImportReading reading = ReadImportFile(path);
    const QString file = QFileInfo(path).fileName();
    if (!reading.Read)
        return u"Nothing was imported from %1: %2."_s.arg(file, reading.Problem);
    const std::size_t before = Saved().Colors().size();
    const int left = Saved().AddAll(reading.Colors);
    const std::size_t added = Saved().Colors().size() - before;
    Announce(&form_, u"Imported %1 %2 from %3"_s.arg(added).arg(
                         added == 1 ? u"colour"_s : u"colours"_s, file));
    // What was refused is told once, the first lines of it, as the command
    // line tells it.
    QStringList lines;
    for (const TImportRefusal& refusal : reading.Refused)
        lines << (refusal.Line > 0 ? u"%1:%2: %3"_s.arg(file).arg(refusal.Line).arg(refusal.Reason)
                                   : u"%1: %2"_s.arg(file, refusal.Reason));
    if (left > 0)
        lines << u"%1 colours not saved: %2 colours are saved at most"_s.arg(left).arg(
            MostSavedColors);
    if (lines.isEmpty())
        return {};
    constexpr int shown = 10;
    const qsizetype more = lines.size() - shown;
    if (more > 0) {
        lines = lines.mid(0, shown);
        lines << u"and %1 more"_s.arg(more);
    }
    return u"Some lines of %1 were not imported:\n"_s.arg(file) + lines.join(u'\n');
}

void TColorMemory::ImportChosen() {
    QFileDialog dialog(&form_, u"Import colours"_s);
    dialog.setObjectName(u"ImportColorsDialog"_s);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({u"Palettes, style sheets, JSON and text (*.gpl *.css *.scss *.json "
                           u"*.txt)"_s,
                           u"All files (*)"_s});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString problem = ImportFrom(dialog.selectedFiles().constFirst());
    if (!problem.isEmpty())
        ShowMessage(problem);
}
