/*
 * Presents the rows of a CriteriaBuilder as a table with an empty first column followed by field,
 * operator, value and connector columns, and provides the editors for those cells. The model keeps
 * no rows of its own. Every read and write goes through the builder reference, so the builder must
 * outlive the model. The delegate gets its choice lists from that same builder through the model,
 * and writes back to the builder only through the model's setData.
 */
#include "controls/ui/criteriamodel.h"

#include <QComboBox>
#include <QLineEdit>

namespace jxc {

namespace {
// The enum order sets the column order shared by data, setData, flags and headerData, and
// ColumnCount (5) is the value columnCount returns.
enum Column { Blank, Field, Operator, Value, Connector, ColumnCount };
}

CriteriaModel::CriteriaModel(CriteriaBuilder &builder, QObject *parent)
    : QAbstractTableModel(parent), m_builder(builder)
{
}

void CriteriaModel::IniBank(const LookupDefinition &definition)
{
    // The reset around the builder's change makes views drop the rows and indexes they had cached,
    // because the builder's row count may change.
    beginResetModel();
    m_builder.IniBank(definition);
    endResetModel();
}

int CriteriaModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_builder.rowCount();
}

int CriteriaModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CriteriaModel::data(const QModelIndex &index, int role) const
{
    // The row is read before the role is checked, so the index must name a row within the
    // builder's rows.
    const CriteriaRow &r = m_builder.rows().at(index.row());
    // The Value column is right-aligned, matching the alignment of its line-edit editor.
    if (role == Qt::TextAlignmentRole && index.column() == Value)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (index.column()) {
    case Field:
        return r.field;
    case Operator:
        return r.op;
    case Value:
        return r.value;
    case Connector:
        return r.connector;
    default:
        return QVariant();
    }
}

bool CriteriaModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole)
        return false;
    const int row = index.row();
    const QString text = value.toString();
    switch (index.column()) {
    case Field:
        // Leaving the field list with a column in it always adds a row at the end.
        m_builder.setField(row, text);
        // Any non-empty field text appends a row, including a change to an earlier row: with 3
        // rows, choosing a field in row 0 gives 4.
        if (!text.isEmpty()) {
            // Passing the old count as both first and last inserts exactly one row at that
            // position, so 3 rows gain index 3.
            beginInsertRows(QModelIndex(), rowCount(), rowCount());
            m_builder.appendRow();
            endInsertRows();
        }
        break;
    case Operator:
        m_builder.setOperator(row, text);
        break;
    case Value:
        m_builder.setValue(row, text);
        break;
    case Connector:
        m_builder.setConnector(row, text);
        break;
    default:
        return false;
    }
    // Only the edited cell is reported here, because the appended row was already signalled by the
    // insert.
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CriteriaModel::flags(const QModelIndex &index) const
{
    // The empty column is shown but can't be selected or edited.
    if (index.column() == Blank)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant CriteriaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Field:
        return QStringLiteral("字段名");
    case Operator:
        return QStringLiteral("运算符");
    case Value:
        return QStringLiteral("值");
    case Connector:
        return QStringLiteral("连接符");
    default:
        return QString();
    }
}

CriteriaDelegate::CriteriaDelegate(CriteriaModel &model, QObject *parent) : QStyledItemDelegate(parent), m_model(model)
{
}

QWidget *CriteriaDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    CriteriaBuilder &b = m_model.builder();
    switch (index.column()) {
    case Field:
    case Operator:
    case Connector: {
        auto *combo = new QComboBox(parent);
        // Because the list isn't editable, only entries from the builder's list can be chosen.
        combo->setEditable(false);
        if (index.column() == Field) {
            combo->addItems(b.fieldList());
        } else if (index.column() == Operator) {
            // The operators of this row's column (a column without operators keeps the last list).
            b.IniYsf(index.row());
            combo->addItems(b.operatorList());
        } else {
            combo->addItems(b.connectorList());
        }
        return combo;
    }
    case Value: {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // createEditor is const, but emitting commitData needs a non-const sender.
        auto *self = const_cast<CriteriaDelegate *>(this);
        // Each edit commits at once through setModelData to setData, so the builder's value
        // follows every keystroke.
        connect(edit, &QLineEdit::textEdited, self, [self, edit] { emit self->commitData(edit); });
        return edit;
    }
    default:
        return nullptr;
    }
}

void CriteriaDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString();
    // findText gives -1 for a text that isn't in the list, which leaves the combo with no current
    // entry. The line edit is rewritten only when its text differs, so commits made while typing
    // don't reset its cursor.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setCurrentIndex(combo->findText(text));
    else if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && edit->text() != text)
        edit->setText(text);
}

void CriteriaDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void CriteriaDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    // The editor covers exactly the cell's rectangle.
    editor->setGeometry(option.rect);
}

} // namespace jxc
