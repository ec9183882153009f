/*
 * Turns the row a picture list stands on into a BoekBeeld value, without moving the list.
 */
#include "deliverynotes/lots/boekbeeldrij.h"

#include "platform/dataset/dataset.h"
#include "platform/dataset/field.h"

namespace deliverynotes {

BoekBeeld HuidigBoekBeeld(const platform::Dataset &ds)
{
    if (!ds.active() || ds.isEmpty())
        return {};
    // The values are matched to the fields of BoekBeeld by position, so this order must follow the
    // struct's declaration.
    return {ds.integer("NUMMER"),
            ds.text("BEELDID").trimmed(),
            ds.text("BESCHRIJVING"),
            ds.text("PRODUCTCODE"),
            ds.text("SOORT"),
            ds.text("HERGEBRUIKEN"),
            ds.text("BESTAND"),
            ds.integer("FOTOTYPE"),
            ds.fieldByName(QStringLiteral("GELDIG_TOTENMET")).value().toDateTime(),
            ds.integer("ACCOUNT")};
}

} // namespace deliverynotes
