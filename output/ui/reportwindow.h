#pragma once

#include "output/reportgrid.h"

#include <QColor>
#include <QSize>
#include <QWidget>

#include <optional>

namespace jxc {

struct AppState;
class ReportGridView;
class UCGraphStone;
class UCPageOut;

// A report window's design, in twips: the heights of its output bar and title strip, where it
// puts its grid, and its back colour. The statements have a 360 bar and a 585 strip and put the
// grid at 30, 975; the sales and purchase reports have a 375 bar and put it at 0 (15), 975. The
// grid's height is the window's less heightOffset: 1350, or 1750 for the purchase reports.
struct ReportFrameDesign {
    int barHeight = 360;
    int stripHeight = 585;
    int gridLeft = 30;
    int gridTop = 975;
    QSize gridSize{6540, 2505}; // until the window is first resized
    int heightOffset = 1350;
    QColor backColor = {}; // invalid: the window colour of the system
};

// The frame every report window shares: from the top the output bar UCPageOut1, the title strip
// UCGraphStone1 and the grid MSFlexGrid1 showing the window's ReportGrid.
//
// Host protocol, in the window's load step:
//   1. fill grid() (reset, captions, rows, colours; see ReportGrid);
//   2. setTitle(prefix + "_____" + kind) and, where the report has one, setCaption("查询日期:  "
//      + from + " 起  截止 " + to);
//   3. attach(subtitle): the view shows the grid, and the bar gets the grid and the title read
//      back from the strip, and, when `subtitle` is true, the caption as its subtitle (the sales
//      and purchase reports do; the statements, the ranking and the stock ledger do not).
// The grid is filled once; the bar reads it at every command.
//
// Resize rule: only while the window is wider than 200 and higher than 2000 twips, the grid's
// width becomes the window's width − 50 and its height the window's height − heightOffset;
// its left and top never change. The bar and the strip follow the window's width at the
// design's heights.
class ReportWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportWindow(AppState &app, ReportFrameDesign design = {}, QWidget *parent = nullptr);
    ~ReportWindow() override;

    ReportGrid &grid() { return m_grid; }
    UCPageOut *UCPageOut1() const { return m_bar; }
    UCGraphStone *UCGraphStone1() const { return m_strip; }
    ReportGridView *MSFlexGrid1() const { return m_view; }

    void setTitle(const QString &title);
    void setCaption(const QString &caption);
    void attach(bool captionAsSubtitle);

    // The grid's size in twips for a window of `window` twips, or nothing when the rule leaves it.
    static std::optional<QSize> gridSizeFor(QSize window, int heightOffset);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ReportFrameDesign m_design;
    ReportGrid m_grid;
    UCPageOut *m_bar;
    UCGraphStone *m_strip;
    ReportGridView *m_view;
};

} // namespace jxc
