#include "ui/color_list_ctrl.h"
#include "ui/list_helpers.h"
#include "views/column_captions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// A window of captions over a list of Team, W, D, a spacer, W, D.
class ColumnCaptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_pList = new CColorListCtrl(&m_window);
        int column = 0;
        for (const char* header : {"Team", "W", "D", "", "W", "D"})
            AddListColumn(*m_pList, column, QString::fromLatin1(header), 40, 0);
        m_pCaptions = new CColumnCaptions(*m_pList,
                                          {{QStringLiteral("Home"), 1, 2},
                                           CColumnCaption::Runs(QStringLiteral("Away"), 1, 1),
                                           {QStringLiteral("Last"), -2, -1},
                                           {QStringLiteral("None"), 4, 9}},
                                          &m_window);
        layout->addWidget(m_pCaptions);
        layout->addWidget(m_pList);
        m_window.resize(600, 300);
        m_window.show();
        QApplication::processEvents();
    }

    // Where the columns lie, in the captions' coordinates.
    int Left(int column) const
    {
        return m_pList->viewport()->mapTo(&m_window, QPoint(m_pList->columnViewportPosition(column), 0)).x() -
               m_pCaptions->mapTo(&m_window, QPoint(0, 0)).x();
    }
    int Right(int column) const { return Left(column) + m_pList->columnWidth(column); }

    QWidget m_window;
    CColorListCtrl* m_pList = nullptr;
    CColumnCaptions* m_pCaptions = nullptr;
};

} // namespace

TEST_F(ColumnCaptionsTest, CaptionsLieOverTheirColumnsAndFollowThem)
{
    const auto span = [this](size_t caption) {
        const QRect rect = m_pCaptions->GetCaptionRect(caption);
        return std::make_pair(rect.left(), rect.left() + rect.width());
    };
    EXPECT_EQ(span(0), std::make_pair(Left(1), Right(2)));
    // The second run of titled columns, after the spacer; and the last two columns.
    EXPECT_EQ(span(1), std::make_pair(Left(4), Right(5)));
    EXPECT_EQ(span(2), std::make_pair(Left(4), Right(5)));
    EXPECT_TRUE(m_pCaptions->GetCaptionRect(3).isEmpty());

    // A widened column moves the captions after it.
    m_pList->setColumnWidth(0, 200);
    QApplication::processEvents();
    EXPECT_EQ(span(0), std::make_pair(Left(1), Right(2)));
    EXPECT_EQ(span(1), std::make_pair(Left(4), Right(5)));
    EXPECT_GT(span(0).first, 200);
}

// A caption wider than its columns reaches out evenly on both sides, but over
// the last (or first) columns of a narrow window it would be cut at the edge:
// it stays whole inside the window instead.
TEST_F(ColumnCaptionsTest, ACaptionWiderThanItsColumnsStaysWholeInsideTheWindow)
{
    const QRect home = m_pCaptions->GetCaptionTextRect(0);
    EXPECT_EQ(home.center().x(), m_pCaptions->GetCaptionRect(0).center().x());
    EXPECT_EQ(home.width(), m_pCaptions->fontMetrics().horizontalAdvance(QStringLiteral("Home")));

    const QString wide = QStringLiteral("All previous seasons/competitions");
    m_pCaptions->SetCaptions({{wide, -2, -1}, {wide, 0, 0}});
    m_window.resize(m_pList->horizontalHeader()->length() + 30, 300);
    QApplication::processEvents();
    const QRect captions = m_pCaptions->rect();
    for (size_t caption : {0u, 1u}) {
        const QRect text = m_pCaptions->GetCaptionTextRect(caption);
        EXPECT_EQ(text.width(), m_pCaptions->fontMetrics().horizontalAdvance(wide)) << caption;
        EXPECT_GE(text.left(), captions.left()) << caption;
        EXPECT_LE(text.left() + text.width(), captions.left() + captions.width()) << caption;
        EXPECT_TRUE(text.intersects(m_pCaptions->GetCaptionRect(caption))) << caption;
    }
    EXPECT_TRUE(m_pCaptions->GetCaptionTextRect(9).isEmpty());
}
