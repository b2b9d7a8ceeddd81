#include "platform/qt/qt_canvas.h"

#include <gtest/gtest.h>
#include <set>

#include <QFontDatabase>

#include "platform/qt/qt_private_fonts.h"
#include "support/qt_application.h"

namespace {

using platform::Colour;
using platform::Point;
using platform::qt::QtCanvas;

const std::string kFontFile = std::string(GLENVARR_PROGRAM_DIR) + "VORT.TTF";

class QtCanvasTest : public ::testing::Test {
 protected:
  QtCanvasTest() {
    TestQApplication();
    canvas.Resize(400, 200);
  }

  static void SetUpTestSuite() {
    TestQApplication();
    platform::qt::QtPrivateFonts fonts;
    ASSERT_TRUE(fonts.Add(kFontFile)) << kFontFile;
    fonts_ = new platform::qt::QtPrivateFonts(fonts);
  }

  // Pixels of the cell at (x, y) w x h that are not the background.
  int InkIn(int x, int y, int w, int h, QRgb background) const {
    int ink = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) ink += canvas.Image().pixel(i, j) != background;
    }
    return ink;
  }

  double InkCentreX(int x, int y, int w, int h) const {
    double sum = 0;
    int n = 0;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        if (canvas.Image().pixel(i, j) != qRgb(0, 0, 0)) {
          sum += i + 0.5;
          ++n;
        }
      }
    }
    return n == 0 ? 0 : sum / n;
  }

  QImage Cell(int x, int y, int w, int h) const { return canvas.Image().copy(x, y, w, h); }

  static platform::qt::QtPrivateFonts* fonts_;
  QtCanvas canvas;
};

platform::qt::QtPrivateFonts* QtCanvasTest::fonts_ = nullptr;

TEST_F(QtCanvasTest, ThePrivateFontIsFixedPitchAndOnlyOurs) {
  ASSERT_TRUE(fonts_->FamilyAvailable("VORT"));
  canvas.SetFont("VORT", 12);
  ASSERT_TRUE(canvas.FontAvailable());
  const int w = canvas.TextWidth("W");
  EXPECT_GT(w, 0);
  EXPECT_GT(canvas.TextHeight("W"), 0);
  EXPECT_EQ(canvas.TextWidth("i"), w);
  EXPECT_EQ(canvas.TextWidth(std::string("\xA2\xA5\xA6", 3)), 3 * w);
  EXPECT_TRUE(QFontDatabase::isFixedPitch("VORT"));
}

TEST_F(QtCanvasTest, AMissingFamilyMeasuresNothing) {
  canvas.SetFont("No Such Family", 12);
  EXPECT_FALSE(canvas.FontAvailable());
  EXPECT_EQ(canvas.TextWidth("W"), 0);
  canvas.SetFont(platform::kFallbackFixedFamily, 12);
  EXPECT_GT(canvas.TextWidth("W"), 0);
}

TEST_F(QtCanvasTest, TextIsOpaqueAndLeavesThePenAtItsEnd) {
  canvas.SetFont("VORT", 12);
  const int w = canvas.TextWidth("W");
  const int h = canvas.TextHeight("W");
  canvas.SetTextColour({255, 255, 255});
  canvas.SetBackColour({0, 0, 139});
  canvas.TextOut(10, 20, "A B");
  EXPECT_EQ(canvas.PenPos(), (Point{10 + 3 * w, 20}));
  // The blank between the letters is filled with the background.
  EXPECT_EQ(canvas.Image().pixel(10 + w + w / 2, 20 + 1), qRgb(0, 0, 139));
  EXPECT_GT(InkIn(10, 20, w, h, qRgb(0, 0, 139)), 0);
  EXPECT_EQ(canvas.Image().pixel(10 + 3 * w + 2, 20 + 1), qRgb(0, 0, 0));
}

// Texts are drawn from pictures of their characters kept per font and
// colour; a character must still come out in the colour and size asked for,
// and drawing must carry on after the picture has been read.
TEST_F(QtCanvasTest, ACharacterDrawsInTheColourAndFontOfTheMoment) {
  const auto inkColours = [this](int x, int y, int w, int h) {
    std::set<QRgb> colours;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        if (canvas.Image().pixel(i, j) != qRgb(0, 0, 0)) colours.insert(canvas.Image().pixel(i, j));
      }
    }
    return colours;
  };
  canvas.SetFont("VORT", 12);
  const int w = canvas.TextWidth("W");
  const int h = canvas.TextHeight("W");
  canvas.SetBackColour({0, 0, 0});
  canvas.SetTextColour({255, 40, 40});
  canvas.TextOut(0, 0, "MM");
  canvas.SetTextColour({36, 255, 36});
  canvas.TextOut(0, h, "M");
  EXPECT_EQ(inkColours(0, 0, 2 * w, h), (std::set<QRgb>{qRgb(255, 40, 40)}));
  EXPECT_EQ(inkColours(0, h, w, h), (std::set<QRgb>{qRgb(36, 255, 36)}));
  // The same character in one colour looks the same in every cell.
  EXPECT_EQ(Cell(0, 0, w, h), Cell(w, 0, w, h));

  // Read, then drawn on: the new text lands in the same picture.
  const int before = InkIn(0, 2 * h, 4 * w, 3 * h, qRgb(0, 0, 0));
  canvas.SetFont("VORT", 24);
  canvas.TextOut(0, 2 * h, "M");
  const int bigger = InkIn(0, 2 * h, 4 * w, 3 * h, qRgb(0, 0, 0));
  EXPECT_EQ(before, 0);
  EXPECT_GT(bigger, InkIn(0, h, w, h, qRgb(0, 0, 0)));
}

TEST_F(QtCanvasTest, OurGlyphsSurviveTheTripToTheScreen) {
  canvas.SetFont("VORT", 16);
  const int w = canvas.TextWidth("W");
  const int h = canvas.TextHeight("W");
  canvas.SetTextColour({255, 255, 255});
  canvas.SetBackColour({0, 0, 0});
  canvas.TextOut(0, 0, std::string("\xA2\xA5\xA6 \xA2", 5));
  const QImage roadEnd = Cell(0, 0, w, h);
  const QImage locoLeft = Cell(w, 0, w, h);
  const QImage locoRight = Cell(2 * w, 0, w, h);
  EXPECT_GT(InkIn(0, 0, w, h, qRgb(0, 0, 0)), 0);
  EXPECT_GT(InkIn(w, 0, w, h, qRgb(0, 0, 0)), 0);
  EXPECT_GT(InkIn(2 * w, 0, w, h, qRgb(0, 0, 0)), 0);
  EXPECT_NE(roadEnd, locoLeft);
  EXPECT_NE(locoLeft, locoRight);
  // An arrowhead's weight is at its base: on the right for one facing left.
  EXPECT_GT(InkCentreX(w, 0, w, h), w + w / 2.0);
  EXPECT_LT(InkCentreX(2 * w, 0, w, h), 2 * w + w / 2.0);
  // The same byte draws the same glyph wherever it stands.
  EXPECT_EQ(Cell(4 * w, 0, w, h), roadEnd);
  // Each stays inside its own cell.
  EXPECT_EQ(InkIn(3 * w, 0, w, h, qRgb(0, 0, 0)), 0);
}

TEST_F(QtCanvasTest, RectanglesExcludeTheirRightAndBottomEdges) {
  canvas.SetBackColour({104, 104, 104});
  canvas.FillRect(10, 10, 20, 15);
  EXPECT_EQ(canvas.Image().pixel(10, 10), qRgb(104, 104, 104));
  EXPECT_EQ(canvas.Image().pixel(19, 14), qRgb(104, 104, 104));
  EXPECT_EQ(canvas.Image().pixel(20, 14), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.Image().pixel(19, 15), qRgb(0, 0, 0));
}

TEST_F(QtCanvasTest, LinesUseThePenAndMoveIt) {
  canvas.SetPenColour({192, 192, 192});
  canvas.SetPenWidth(2);
  canvas.MoveTo(5, 50);
  canvas.LineTo(60, 50);
  EXPECT_EQ(canvas.PenPos(), (Point{60, 50}));
  EXPECT_EQ(canvas.Image().pixel(30, 50), qRgb(192, 192, 192));
  EXPECT_EQ(canvas.Image().pixel(30, 60), qRgb(0, 0, 0));
}

TEST_F(QtCanvasTest, ResizeKeepsWhatWasDrawn) {
  canvas.SetBackColour({255, 40, 40});
  canvas.FillRect(0, 0, 5, 5);
  canvas.Resize(800, 600);
  EXPECT_EQ(canvas.Image().size(), QSize(800, 600));
  EXPECT_EQ(canvas.Image().pixel(2, 2), qRgb(255, 40, 40));
}

}  // namespace
