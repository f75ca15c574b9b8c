#pragma once

// Captions centred over groups of a list's columns ("Home matches" over the
// home result columns, "Odds" over 1, X and 2), drawn where those columns
// are: they follow the columns when a list widens one, lays them out anew or
// scrolls sideways.

#include <QString>
#include <QWidget>

#include <vector>

class CColorListCtrl;

struct CColumnCaption
{
    QString text;
    // The first and last column under the caption; a negative index counts
    // from the end (-1 is the last column). A span outside the list's
    // columns is not drawn.
    int first = 0;
    int last = 0;
    // first and last count runs of titled columns after the first column in
    // place of columns: the groups that untitled spacer columns part, which
    // keeps a caption over its group whatever columns a layout gives it.
    bool runs = false;

    static CColumnCaption Runs(QString text, int first, int last) { return {std::move(text), first, last, true}; }
};

class CColumnCaptions : public QWidget
{
    Q_OBJECT

public:
    CColumnCaptions(CColorListCtrl& list, std::vector<CColumnCaption> captions, QWidget* parent);

    void SetCaptions(std::vector<CColumnCaption> captions);
    // Where a caption's columns lie, in this widget's coordinates; an empty
    // rectangle when they are not in the list.
    QRect GetCaptionRect(size_t index) const;
    // Where a caption's text is drawn: centred over its columns, reaching out
    // evenly on both sides when wider, but moved inside this widget rather
    // than cut at its edge; an empty rectangle when the columns are not there.
    QRect GetCaptionTextRect(size_t index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CColorListCtrl& m_list;
    std::vector<CColumnCaption> m_captions;
};
