#pragma once
// The lot grid's column layout as a small text file: one line per column,
// "column place width", in column order (width 0: hidden when saved, its
// width is left alone). A file that does not fit the grid
// (another number of columns, a line that is not three numbers) is refused
// as a whole.
#include <QByteArray>

class QHeaderView;

namespace deliverynotes {

QByteArray KolomLayout(const QHeaderView *kop);
// False, leaving the header as it was, when `layout` does not fit.
bool KolomLayoutToepassen(QHeaderView *kop, const QByteArray &layout);

} // namespace deliverynotes
