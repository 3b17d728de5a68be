// The designs the mix transfer lists, read from the work folder's mix file:
// named ones only, in number order, each on one line of 86 columns.
#include "dispatch/mix_transfer.h"
#include "foundation/data_files.h"
#include "platform/cp949.h"
#include "support/machine_fixture.h"
#include "support/qt_print.h"
#include "support/sample_records.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class MixDesignListTest : public ::testing::Test, public MachineFixture {
protected:
    MixDesignListTest() { state.WorkFolder = TempMachine::workFolder(); }
};

TEST_F(MixDesignListTest, NamedDesignsInNumberOrder)
{
    {
        MixFile file = datafiles::openMixFile(paths, state);
        file.write(9, sample::mix(u"25-24-150 "_s));
        file.write(2, sample::mix());
        file.write(5, sample::mix(u"    X"_s));  // four blanks: no design
    }
    const QStringList list = MixTransfer::designList(paths, state);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0],
              u"  2  25-12.0-40 25 12.0 40   0  4+_ 1  2  포클랜드           가수 금지                "_s);
    EXPECT_EQ(cp949::width(list[0]), 86);
    EXPECT_TRUE(list[1].startsWith(u"  9  25-24-150 "_s));
}

}  // namespace
