// The queue headings of the dispatch screen are readable whether or not a
// day has been confirmed: the text colour the label is drawn with stands out
// from its cyan background.
#include "dispatch_fixture.h"

#include <QApplication>
#include <QLabel>

#include <cmath>

namespace {

double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast ratio of text on a background (1 to 21; 4.5 reads well).
double contrast(const QColor& text, const QColor& back)
{
    const double a = luminance(text) + 0.05;
    const double b = luminance(back) + 0.05;
    return a > b ? a / b : b / a;
}

void expectReadableHeadings(Form1& f, const char* state)
{
    for (QLabel* heading : std::initializer_list<QLabel*>{
             f.Label10[0], f.Label11[0], f.Label12[0], f.Label13[0], f.Label17[0], f.Label18[0], f.Label20[0],
             f.Label21[0], f.Label27[0], f.Label28[0]}) {
        const QPalette::ColorGroup group = heading->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor text = heading->palette().color(group, heading->foregroundRole());
        const QColor back = heading->palette().color(group, heading->backgroundRole());
        EXPECT_GE(contrast(text, back), 4.5) << state << ' ' << heading->objectName().toStdString();
    }
}

}  // namespace

using DispatchHeadingsTest = DispatchFixture;

TEST_F(DispatchHeadingsTest, ReadableBeforeAndAfterTheDayIsConfirmed)
{
    Form1& before = open();
    QApplication::processEvents();
    ASSERT_FALSE(before.Label11[0]->isEnabled());  // the panel frame waits for a day
    expectReadableHeadings(before, "before");

    Form1& after = openConfirmed();
    ASSERT_TRUE(after.Label11[0]->isEnabled());
    expectReadableHeadings(after, "after");
}
