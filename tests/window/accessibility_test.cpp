#include "quorvex/testing/window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <vector>

namespace quorvex {
namespace {

class Accessibility : public testing_support::WindowTest {
protected:
    std::vector<QWidget*> alerts;

    void SetUp() override {
        WindowTest::SetUp();
        window->set_announcer([this](QWidget* panel) { alerts.push_back(panel); });
    }
    QAccessibleInterface* accessible(const char* name) const {
        return QAccessible::queryAccessibleInterface(find(name));
    }
};

struct NameCase {
    const char* widget;
    const char* name;
    const char* description;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.widget;
}

class AccessibleNames : public testing::WithParamInterface<NameCase>, public Accessibility {};

TEST_P(AccessibleNames, EveryControlIsNamedAndDescribedByItsHint) {
    QAccessibleInterface* control = accessible(GetParam().widget);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->text(QAccessible::Name), GetParam().name);
    EXPECT_EQ(control->text(QAccessible::Description), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, AccessibleNames,
    testing::Values(NameCase{"ip1", "IP address octet 1", "Enter IP address here."},
                    NameCase{"ip4", "IP address octet 4", "Enter IP address Here."},
                    NameCase{"sub2", "Subnet mask octet 2",
                             "This is the subnet used to get all results."},
                    NameCase{"networks", "Number of Networks",
                             "This will display the total number of network for this mask."},
                    NameCase{"hosts", "Number of hosts / Network", "Number of hosts per network."},
                    NameCase{"bits", "Bits used for subnet", ""},
                    NameCase{"Slider1", "Bits used for subnet",
                             "Slide to change number of bits used for subnet mask."},
                    NameCase{"SSCommand1", "Display IP address",
                             "Displays address ranges by SubNets.  Only for Class C Networks."},
                    NameCase{"SSCommand2", "Print IP Address",
                             "Prints out a hard copy of the IP address space."},
                    NameCase{"SSCommand4", "About", "Information about this program."},
                    NameCase{"Option1", "Class A", ""}, NameCase{"txtList", "Report", ""},
                    NameCase{"SSCommand3", "OK", ""}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.widget; });

TEST_F(Accessibility, ReadOnlyFieldsSayTheyAreReadOnly) {
    EXPECT_TRUE(accessible("sub1")->state().readOnly);
    EXPECT_FALSE(accessible("ip1")->state().readOnly);
}

TEST_F(Accessibility, ShownPanelsAreAnnouncedAsAlerts) {
    click("SSCommand2");
    click("SSCommand4");
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0], find("SSPanel1"));
    EXPECT_EQ(alerts[1], find("SSPanel2"));
    EXPECT_EQ(accessible("SSPanel1")->text(QAccessible::Name), "There is nothing to Print...");
}

TEST_F(Accessibility, APrintFailureIsAnnouncedWithItsMessage) {
    plan_class_c(2);
    click("SSCommand1");
    printer.refusal = "The print server is not running. Nothing was printed.";
    click("SSCommand2");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], find("SSPanel3"));
    EXPECT_EQ(accessible("SSPanel3")->text(QAccessible::Name),
              "The print server is not running. Nothing was printed.");
}

} // namespace
} // namespace quorvex
