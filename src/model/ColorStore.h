#pragma once

// The colours the program remembers: the history of every colour that came
// in or went out, and the colours the user saved by name. Each store holds
// its colours in memory and writes every change to its file at once.
//
// Several instances may run at the same moment, so the file, not the memory,
// is what a change is made to: under the file's lock each write reads the
// file again and applies the changes not yet written to what it holds, and
// the memory then takes the result. An instance thus adds to the colours the
// others added, and takes in their removals and clearing.
//
// Nothing stops the program for a file: a damaged file (or one from a later
// version) is moved aside with the time in its name and the program goes on
// with what could be read; a folder that cannot be written leaves the
// colours in memory, and each later change tries again. Either is told once,
// through TakeNotices, for the caller to show.

#include "ColorFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// $XDG_STATE_HOME/tintora/history.txt, by default under ~/.local/state.
QString HistoryFilePath();
// $XDG_DATA_HOME/tintora/colours.txt, by default under ~/.local/share.
QString SavedColorsFilePath();

class TColorStore {
public:
    TColorStore(const TColorStore&) = delete;
    TColorStore& operator=(const TColorStore&) = delete;
    virtual ~TColorStore() = default;

    const std::vector<TNamedColor>& Colors() const { return colors_; }
    const QString& Path() const { return path_; }
    // False while changes wait in memory for a write that failed.
    bool Kept() const { return pending_.empty(); }
    // Messages for a person, each given once, for stderr and the menu.
    QStringList TakeNotices();
    // Takes in what other instances wrote since; changes not yet written
    // stay applied.
    void Reload();

protected:
    TColorStore(TColorFileKind kind, QString path);

    using TChange = std::function<void(std::vector<TNamedColor>&)>;
    // Applies change to the memory and, under the lock, to the file.
    void Change(const TChange& change);

private:
    bool Write();
    bool MoveAside(const TColorFileContent& content, QString* error);
    void Tell(const QString& message);

    TColorFileKind kind_;
    QString path_;
    std::vector<TNamedColor> colors_;
    std::vector<TChange> pending_;
    QStringList notices_;
    bool toldNotKept_ = false;
    bool toldUnmoved_ = false;
};

// Newest first, no colour twice, the HistoryLength newest kept.
class TColorHistory : public TColorStore {
public:
    explicit TColorHistory(const QString& path = HistoryFilePath());

    // To the front, from wherever it was.
    void Add(TRgb color);
    void Clear();
};

// In the order saved. The same colour may be saved under several names.
class TSavedColors : public TColorStore {
public:
    explicit TSavedColors(const QString& path = SavedColorsFilePath());

    // An empty name (after CleanColorName) gives the nearest CSS name, which
    // needs ColorNames built. False where MostSavedColors are saved already;
    // a colour saved under the same name already stays where it is.
    bool Add(TRgb color, const QString& name = {});
    // Every entry of that colour and name.
    void Remove(const TNamedColor& color);
};
