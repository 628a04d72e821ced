#pragma once

// The program's memory of colours, as the swatch's menu shows it: "Recent
// colours" (every colour that came in by a pick, a paste, a drop or the
// command line, and every colour copied out) and "Saved colours" (kept by
// name until removed), with saving, removing, clearing and export.
//
// The files are read on first use (the first colour remembered or the
// first opening of the menu), never before the window shows. A colour
// chosen from either list is told of through ColorPassed alone; bringing it
// in is the window's affair. What the stores have to tell (a damaged file moved
// aside, a folder that cannot be written) goes once to standard error and
// stays in the menu as a line that cannot be chosen.

#include "model/Rgb.h"
#include "store/ColorExport.h"
#include "store/ColorFile.h"
#include "swatch/ColorPassage.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <vector>

class QMenu;
class TColorHistory;
class TColorStore;
class TForm1;
class TSavedColors;
class TSwatchReport;

// What "Check for look-alikes" says of the saved colours: each two that
// normal vision or a colour vision deficiency sees closer than
// LookAlikeDeltaE, with who sees them so and how close, or that there are
// none.
QString LookAlikesText(const std::vector<TNamedColor>& colors);

// A menu entry's small square of the colour.
QIcon SwatchIcon(TRgb color);

class TColorMemory : public QObject {
    Q_OBJECT
public:
    // Becomes a child of form; its entries join the report's menu.
    TColorMemory(TForm1& form, TSwatchReport& report);
    ~TColorMemory() override;

    // To the front of the history.
    void Remember(TRgb color);

    // The stores, read on first use.
    TColorHistory& History();
    TSavedColors& Saved();

    // Saves a palette's colours under the names "Palette 1", "Palette 2", ...,
    // numbered on from those saved already.
    void SavePalette(const std::vector<TRgb>& colors);
    static inline const QString PaletteName = QStringLiteral("Palette ");

    // Writes the saved colours (or, with none, the history) to path. False
    // with the reason in error when the file could not be written, which
    // then is left as it was.
    bool ExportTo(const QString& path, TExportFormat format, QString* error);
    // Adds the colours of the file at path to the saved colours
    // (store/ColorImport.h) and says how many. Gives what a person should
    // be told of what was refused, or why nothing could be read; empty when
    // every line was taken.
    QString ImportFrom(const QString& path);

Q_SIGNALS:
    // A colour chosen in either list (RememberedColor).
    void ColorPassed(TRgb color, TColorPassage passage);

private:
    void AddEntries(QMenu* menu);
    // An entry for each colour, which brings it in when chosen; none: the
    // line that shows when there are none.
    void AddColorEntries(QMenu* menu, const std::vector<TNamedColor>& colors, const QString& none);
    // Each menu read anew from its file, and shown from memory.
    void FillRecent();
    void ShowRecent();
    void FillSaved();
    void ShowSaved();
    void FillRemove();
    // One icon a colour, made once and kept while the colour is listed: Qt
    // keeps the picture of every icon it paints, and a new icon for each
    // filling of a menu would have it keep one more every time.
    QIcon IconOf(TRgb color);
    void ForgetUnlistedIcons();
    void SaveCurrent();
    void ExportChosen();
    void ImportChosen();
    // Takes the notices of store, to standard error and into lines.
    void Hear(TColorStore& store, QStringList& lines);
    void AddNotices(QMenu* menu, const QStringList& lines);
    TRgb Shown() const;

    TForm1& form_;
    std::unique_ptr<TColorHistory> history_;
    std::unique_ptr<TSavedColors> saved_;
    QHash<quint32, QIcon> icons_;
    QStringList historyNotices_;
    QStringList savedNotices_;
    // The swatch's menu owns them, and may be gone before this object.
    QPointer<QMenu> recent_;
    QPointer<QMenu> savedMenu_;
    QPointer<QMenu> remove_;
};
