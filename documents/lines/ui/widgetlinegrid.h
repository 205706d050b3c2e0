#pragma once

#include "documents/lines/documentlinegrid.h"
#include "documents/lines/ui/uc_flexgrid_xsd.h"

namespace jxc {

// A trade document's grid on screen: UC_FlexGrid_Xsd, whose own calls keep the view and the
// cell editor in step with the lines.
class WidgetLineGrid : public DocumentLineGrid {
public:
    explicit WidgetLineGrid(UC_FlexGrid_Xsd &grid) : m_grid(grid) {}
    LineGridModel &model() override { return *m_grid.model(); }
    void IniFlexGrid() override { m_grid.IniFlexGrid(); }
    void GridBrsh() override { m_grid.GridBrsh(); }
    void GridBank() override { m_grid.GridBank(); }
    void JsAllRowJe() override { m_grid.JsAllRowJe(); }
    QList<DocumentLine> SaveGridRec() override { return m_grid.SaveGridRec(); }
    void setGridedit(bool on) override { m_grid.setGridedit(on); }

private:
    UC_FlexGrid_Xsd &m_grid;
};

} // namespace jxc
