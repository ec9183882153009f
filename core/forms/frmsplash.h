#pragma once
// The start-up window: product name and version, the message standard and the
// database in use, faded in while the program gets ready.
#include <QWidget>

class QLabel;

namespace core {

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    void setDatabaseRegel(const QString &text);
    // 64 steps of 1 ms, opacity 4 x step / 255; the start-up goes on at once.
    void Infaden();
    // The alpha value of the fade's step i (0..63): the last one is 252.
    static int alphaVanStap(int stap) { return 4 * stap; }

private:
    QLabel *m_database;
};

} // namespace core
