#pragma once
// "Voorbeeld": a small window on top of the others that shows one picture
// file, scaled to the window in proportion. The first picture sizes it
// square at a third of the screen height near the bottom-right corner; later
// pictures keep the size and place the user gave it.
#include <QImage>
#include <QWidget>

class QLabel;

namespace imagebank {

class TfrmImage : public QWidget {
    Q_OBJECT
public:
    explicit TfrmImage(QWidget *owner = nullptr);

    void ToonBestand(const QString &bestand);
    QString Bestand() const { return m_bestand; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void schalen();

    QLabel *m_beeld;
    QLabel *m_info;
    QImage m_plaatje;
    QString m_bestand;
    bool m_eerderGetoond = false;
};

// The one preview window of the program. Shows `bestand` in it, creating it
// (owned by `eigenaar`, may be none) when there is none or it is hidden,
// brings it to the front and gives the focus back to `terug`.
void ToonGedeeldVoorbeeld(const QString &bestand, QWidget *eigenaar, QWidget *terug);
void SluitGedeeldVoorbeeld();
TfrmImage *GedeeldVoorbeeld(); // nullptr when there is none

} // namespace imagebank
