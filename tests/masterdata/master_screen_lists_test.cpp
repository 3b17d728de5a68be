// Which records the master screens' list views show, read from the work
// folder's files: present records only, in record order; a site shows its
// customer, or none when its number names no customer.
#include "foundation/data_files.h"
#include "foundation/program_state.h"
#include "masterdata/master_lists.h"
#include "masterdata/master_screen_lists.h"
#include "support/machine_fixture.h"
#include "support/qt_print.h"
#include "support/sample_records.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives each test the MachineFixture's paths and state; the constructor points WorkFolder at the
// temporary machine's folder, so every data file a test opens lives there.
class MasterScreenListsTest : public ::testing::Test, public MachineFixture {
protected:
    MasterScreenListsTest() { state.WorkFolder = TempMachine::workFolder(); }
};

TEST_F(MasterScreenListsTest, NamedRecordsInRecordOrder)
{
    {
        // Opened inside its own block so this MixFile handle is gone before the list functions
        // open the mix file themselves.
        MixFile mixes = datafiles::openMixFile(paths, state);
        // Written out of order, 7 then 3, so the expected list 3, 7 shows record order rather than
        // write order; record 5's name has blanks in its first four characters and so drops out.
        mixes.write(7, sample::mix());
        mixes.write(3, sample::mix(u"25-21-150"_s));
        mixes.write(5, sample::mix(u"    X"_s));  // only the first four characters count
    }
    TruckRecord truck = blankRecord<TruckRecord>();
    truck.DriverName = u"홍길동"_s;
    datafiles::openTruckFile(paths, state).write(12, truck);
    CustomerRecord customer = blankRecord<CustomerRecord>();
    customer.CustomerName = u"대한건설"_s;
    datafiles::openCustomerFile(paths, state).write(2, customer);

    // The expected lines come from the same line formatters fed with the stored records, so only
    // which records appear, and in what order, is under check.
    MixFile mixes = datafiles::openMixFile(paths, state);
    EXPECT_EQ(masterlists::mixScreenList(paths, state),
              (QStringList{masterlists::mixScreenLine(3, mixes.read(3)),
                           masterlists::mixScreenLine(7, mixes.read(7))}));
    EXPECT_EQ(masterlists::truckScreenList(paths, state),
              QStringList{masterlists::truckScreenLine(12, datafiles::openTruckFile(paths, state).read(12))});
    EXPECT_EQ(
        masterlists::customerScreenList(paths, state),
        QStringList{masterlists::customerScreenLine(2, datafiles::openCustomerFile(paths, state).read(2))});
}

TEST_F(MasterScreenListsTest, SitesThatNameACustomerNumber)
{
    CustomerRecord customer = blankRecord<CustomerRecord>();
    customer.CustomerName = u"대한건설"_s;
    datafiles::openCustomerFile(paths, state).write(2, customer);
    struct Case {
        int n;
        QString customerNo;
        bool listed;
    };
    // Only the customer number differs between sites: 002 lists the site with customer 2, while
    // 000 and three blanks leave it out of the list.
    const Case cases[] = {
        {1, u"002"_s, true},
        {2, u"000"_s, false},
        {3, u"   "_s, false},
        {4, u"500"_s, true},  // beyond the customer file: shown with a blank customer
    };
    SiteFile sites = datafiles::openSiteFile(paths, state);
    for (const Case& c : cases)
        sites.write(c.n, SiteRecord{c.customerNo, u"현장"_s, {}, {}, {}});
    const QStringList list = masterlists::siteScreenList(paths, state);
    CustomerFile customers = datafiles::openCustomerFile(paths, state);
    QStringList expected;
    // Sites keep their case order in the expected list; only site 1 pairs with the stored
    // customer, site 4 with a blank customer record.
    for (const Case& c : cases) {
        if (c.listed)
            expected << masterlists::siteScreenLine(
                c.n, sites.read(c.n), c.n == 1 ? customers.read(2) : blankRecord<CustomerRecord>());
    }
    EXPECT_EQ(list, expected);
}

}  // namespace
