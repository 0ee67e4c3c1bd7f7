#pragma once
#include "gateway/handheld_work.h"

#include <QMap>
#include <functional>

// The order work of a screen or gateway test: counts the pad clearings and checkout loads the
// screens ask for, and answers list entries and keypad pad lines from what the test set, either
// fixed texts or a source (the real order pad, omanlisttab).
class RecordingHandheldWork final : public HandheldWork {
public:
    QMap<QString, QStringList> lists;  // entry texts by list name
    QStringList padLines;
    std::function<QStringList(const QString& listName)> listSource;                  // replaces `lists`
    std::function<QStringList(const HandheldSession&, int maxLines)> padLineSource;  // replaces `padLines`

    int padsCleared = 0;
    int checkoutLoads = 0;

    void ClearPad(HandheldSession&) override { ++padsCleared; }
    void LoadTableForCheckout(HandheldSession&) override { ++checkoutLoads; }
    QStringList KeypadPadLines(const HandheldSession& session, int maxLines) override
    {
        return padLineSource ? padLineSource(session, maxLines) : padLines.mid(0, maxLines);
    }
    QStringList ListEntryTexts(const QString& listName) override
    {
        return listSource ? listSource(listName) : lists.value(listName);
    }
};
