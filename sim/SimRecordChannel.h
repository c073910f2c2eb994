#ifndef SIMRECORDCHANNEL_H
#define SIMRECORDCHANNEL_H

#include "SimChannel.h"

// A simulated device whose value a record unit asks for: it answers its
// word with its answer text, at once, after a delay of simulated time, or
// never. Items: "word=w" (default "GetValue"), "answer=text" (blanks as
// "_"), "delay=ms", "drop", "nodrop"; "SimSetup items" changes them while
// it runs.
class SimRecordChannel : public SimChannel
{
    Q_OBJECT

public:
    SimRecordChannel(const QString &type, const QString &name, QObject *parent = nullptr);

    bool command(const QString &word, const QStringList &args, QString &answer) override;
    void setup(const QStringList &items) override;

    void setWord(const QString &w) { word_ = w; }
    void setAnswer(const QString &text) { answer_ = text; }
    // Simulated milliseconds before the answer; 0 answers at once.
    void setDelay(int ms) { delay_ = qMax(0, ms); }
    void setDrop(bool drop) { drop_ = drop; }
    QString word() const { return word_; }
    int asked() const { return asked_; }

private:
    QString word_ = "GetValue";
    QString answer_ = "0";
    int delay_ = 0;
    bool drop_ = false;
    int asked_ = 0;
};

#endif
