#pragma once

#include <QCollator>
#include <QCollatorSortKey>

#include <functional>
#include <optional>
#include <vector>

// The texts of one column as keys for a sort in the user's order: letter case ignored and
// numbers within the texts compared by their value ("Page 9" before "Page 10"). A row's key is
// made the first time the row is compared, so that sorting many rows collates each text once.
class FXCaselessKeys {
public:
    // text(row) answers the row's text; the keys cover rows 0 to rows - 1.
    FXCaselessKeys(int rows, std::function<QString(int)> text);

    // Makes every row's key at once, for a sort that compares them all. Where the collator
    // orders plain ASCII character by character, a column of such texts takes keys written
    // from that order, in one array: the collator's own keys cost far more to make.
    void MakeAll();
    // The same a batch of rows at a time while more() answers true, for a sort made over several
    // turns of the UI thread; true once every row's key is made.
    bool MakeMore(const std::function<bool()>& more);

    // Negative, zero or positive as row1's text sorts before, with or after row2's.
    int Compare(int row1, int row2);

    // The comparison the keys follow, for the locale the user's texts are shown in.
    static QCollator UserCollator();

private:
    const QCollatorSortKey& KeyOf(int row);
    // Appends the plain keys of the rows up to end; false, with the plain keys given up, at a
    // text that is not plain.
    bool MakePlainKeys(size_t end);
    bool PlainKeysMade() const { return !mKeys.empty() && mPlainEnds.size() == mKeys.size(); }

    QCollator mCollator;
    std::function<QString(int)> mText;
    std::vector<std::optional<QCollatorSortKey>> mKeys;
    // The plain keys, row after row, and where each row's ends; empty unless every text made so
    // far is plain.
    std::vector<unsigned char> mPlainKeys;
    std::vector<size_t> mPlainEnds;
    // Whether the keys being made are plain ones, and the rows whose keys are made.
    bool mPlain = true;
    size_t mMade = 0;
};
