#pragma once
// The fixture of the dataset tests: the small database with its KOPERS rows,
// a dataset opened on it, and the numbers of a dataset's visible rows.
#include "platform/dataset/dataset.h"
#include "tests/platform/datasetfixture.h"

#include <QList>

#include <gtest/gtest.h>

namespace datasettest {

class DatasetTest : public ::testing::Test {
protected:
    DatasetTest() { fixture.createKopers(); }

    void openKopers(platform::Dataset &cds, const QString &sql = QStringLiteral("select * from KOPERS order by NUMMER"))
    {
        cds.setConnectionName(fixture.name());
        cds.setCommandText(sql);
        cds.open();
    }

    // NUMMER of every visible row in order, moving through the dataset.
    static QList<int> numbers(platform::Dataset &cds)
    {
        QList<int> result;
        cds.first();
        while (!cds.eof()) {
            result.append(cds.fieldByName(QStringLiteral("NUMMER")).asInteger());
            cds.next();
        }
        return result;
    }

    DatasetDatabase fixture;
};

} // namespace datasettest
