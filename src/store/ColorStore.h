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
// Made to write aside, a store never holds up its caller for the disk or
// another instance's lock: a change shows in Colors() at once, and is
// written in the background, in order; FinishWrites (and the end of the
// store) waits for what is under way, so nothing is lost when the program
// ends.
//
// Nothing stops the program for a file: a damaged file (or one from a later
// version) is moved aside with the time in its name and the program goes on
// with what could be read; a folder that cannot be written leaves the
// colours in memory, and each later change tries again. Either is told once,
// through TakeNotices, for the caller to show.

#include "store/AsideWork.h"
#include "store/ColorFile.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The program's state folder, the user's alone (store/KeptPlaces.h says
// where it is on each system).
QString ProgramStateFolder();
// history.txt there.
QString HistoryFilePath();
// colours.txt in the program's data folder.
QString SavedColorsFilePath();

class TColorStore {
public:
    using TWrites = TAsideWork::TWhere;

    TColorStore(const TColorStore&) = delete;
    TColorStore& operator=(const TColorStore&) = delete;
    virtual ~TColorStore();

    const std::vector<TNamedColor>& Colors() const { return colors_; }
    const QString& Path() const { return path_; }
    // False while changes wait in memory for a write that failed.
    bool Kept() const { return pending_.empty(); }
    // Messages for a person, each given once, for stderr and the menu.
    QStringList TakeNotices();
    // Called when there are notices to take, from the caller's event loop
    // where they come from a write done aside.
    void OnNotices(std::function<void()> heard) { heard_ = std::move(heard); }
    // Takes in what other instances wrote since; changes not yet written
    // stay applied. While a write is under way, its end does it instead.
    void Reload();
    // Waits for the writes under way and takes in what they did.
    void FinishWrites() { writes_.Finish(); }

protected:
    TColorStore(TColorFileKind kind, QString path, TWrites writes);

    using TChange = std::function<void(std::vector<TNamedColor>&)>;
    // Applies change to the memory and, under the lock, to the file.
    void Change(const TChange& change);

private:
    struct TWritten;
    // Asks for the file to be rewritten with the changes waiting.
    void Write();
    // The rewrite itself, which touches nothing of the store's but the file:
    // it may run on another thread.
    TWritten Rewrite(const std::vector<TChange>& changes) const;
    void TakeIn(const TWritten& written, std::size_t changes);
    void Tell(const QString& message);

    const TColorFileKind kind_;
    const QString path_;
    std::vector<TNamedColor> colors_;
    // Changes not yet in the file, the ones a write under way took first.
    std::vector<TChange> pending_;
    QStringList notices_;
    std::function<void()> heard_;
    // The damage a reading found, told where the file cannot be rewritten.
    QString unmovedProblem_;
    int unmovedColors_ = 0;
    bool writing_ = false;
    bool writeWanted_ = false;
    bool toldNotKept_ = false;
    bool toldUnmoved_ = false;
    // Last: the end of the writes comes before that of what they take in.
    TAsideWork writes_;
};

// Newest first, no colour twice, the HistoryLength newest kept.
class TColorHistory : public TColorStore {
public:
    explicit TColorHistory(const QString& path = HistoryFilePath(),
                           TWrites writes = TWrites::AtOnce);

    // To the front, from wherever it was.
    void Add(TRgb color);
    void Clear();
};

// In the order saved. The same colour may be saved under several names.
class TSavedColors : public TColorStore {
public:
    explicit TSavedColors(const QString& path = SavedColorsFilePath(),
                          TWrites writes = TWrites::AtOnce);

    // An empty name (after CleanColorName) gives the nearest CSS name, which
    // needs ColorNames built. False where MostSavedColors are saved already;
    // a colour saved under the same name already stays where it is.
    bool Add(TRgb color, const QString& name = {});
    // Each colour as Add takes it, after the ones saved, in one write: an
    // import. Gives how many found no room.
    int AddAll(const std::vector<TNamedColor>& colors);
    // Every entry of that colour and name.
    void Remove(const TNamedColor& color);
};
