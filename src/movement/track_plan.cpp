/*
 * Sorts route element numbers into areas by fixed inclusive ranges, measures the columns a road
 * cell covers on its screen row, and counts a track's drawing calls by kind. ElementInArea and
 * ElementNeverUsed share one range search. RoadCellSpan picks a width by cell form, taking shed
 * widths from the road's slot count in RoadTableRows, and then widens the span by a code written
 * beside it on the same row. CountPieces and PieceCountsText stand apart from the rest.
 */
#include "movement/track_plan.h"

#include "core/tables/road_table_rows.h"

namespace {

// Both ends are inclusive, so a single element is written {n, n}.
struct TElementRange {
  int16_t First;
  int16_t Last;
};

constexpr TElementRange NorthElements[] = {
    {1, 111}, {113, 133}, {135, 169}, {402, 404}, {465, 469}, {561, 562}, {566, 566}};
constexpr TElementRange MiddleElements[] = {
    {170, 307}, {310, 313}, {320, 320}, {558, 559}, {563, 564}, {567, 568}};
constexpr TElementRange SouthElements[] = {{308, 309}, {314, 319}, {321, 377}};
constexpr TElementRange JunctionElements[] = {{382, 401}, {405, 432}, {434, 464}, {560, 560}};
constexpr TElementRange CollieriesElements[] = {{433, 433}, {470, 557}};
constexpr TElementRange NeverUsedElements[] = {
    {112, 112}, {134, 134}, {378, 381}, {565, 565}, {569, 570}};

// Returns true at the first range that holds the element; an empty span gives false.
bool InRanges(std::span<const TElementRange> ranges, int32_t element) {
  for (const TElementRange& range : ranges) {
    if (element >= range.First && element <= range.Last) return true;
  }
  return false;
}

// Width of the status cell of a road that keeps its locos in a queue.
int32_t ShedCellWidth(TRoadCellForm form, int32_t road) {
  const int32_t slots = RoadTableRows[road].SlotCount;
  // With 4 slots, the ends-full form is 23 columns wide and the compact form 13.
  return form == rcShedEndsFull ? 3 * slots + 11 : 3 * slots + 1;
}

}  // namespace

bool ElementInArea(uint8_t area, int32_t element) {
  switch (area) {
    case 0: return InRanges(NorthElements, element);
    case 1: return InRanges(MiddleElements, element);
    case 2: return InRanges(SouthElements, element);
    case 3: return InRanges(JunctionElements, element);
    case 4: return InRanges(CollieriesElements, element);
    // Area numbers above 4 hold no elements.
    default: return false;
  }
}

bool ElementNeverUsed(int32_t element) { return InRanges(NeverUsedElements, element); }

TCellSpan RoadCellSpan(const TRoadCell& cell) {
  int32_t first = cell.Col;
  int32_t width = 0;
  switch (cell.Form) {
    case rcCellThenCode:
    case rcCodeThenCell: width = 20; break;
    case rcCompact: width = 10; break;
    case rcLocoSpot: width = 9; break;
    case rcShedEndsFull:
    case rcShedCompact: width = ShedCellWidth(cell.Form, cell.Road); break;
    case rcRoadMarker:
    // A marker or label is exactly as wide as its text.
    case rcArrivalLabel: width = static_cast<int32_t>(cell.Text.size()); break;
  }
  // Example: with Col 10 and the compact width of 10, end is 20. A code at column 20 makes end 23,
  // a code at column 7 (7 + 3 = 10) moves first to 7, and a code anywhere else leaves the span as
  // it is.
  int32_t end = first + width;
  // A code written on the same row right beside the marker belongs to the
  // road's cell: the track meets the outer edge of both.
  if (cell.CodeCol != 0 && cell.CodeRow == cell.Row) {
    if (cell.CodeCol == end) {
      end += 3;
    } else if (cell.CodeCol + 3 == first) {
      first = cell.CodeCol;
    }
  }
  return {static_cast<int8_t>(first), static_cast<int8_t>(end), cell.Row};
}

TPieceCounts CountPieces(std::span<const TTrackPiece> track) {
  TPieceCounts counts;
  for (const TTrackPiece& piece : track) {
    switch (piece.Kind) {
      case tpStraight: ++counts.Straights; break;
      case tpRising: ++counts.Rising; break;
      case tpFalling: ++counts.Falling; break;
      case tpVertical: ++counts.Verticals; break;
      case tpUpAndStraight: ++counts.UpAndStraights; break;
      case tpDownAndStraight: ++counts.DownAndStraights; break;
      case tpThreeWay: ++counts.ThreeWays; break;
      case tpJunctionUp:
      case tpJunctionDown: ++counts.Junctions; break;
      // Edge marks and arrows draw text rather than track, so no count takes them.
      case tpEdgeMark:
      case tpArrow: break;
    }
  }
  return counts;
}

std::string PieceCountsText(const TPieceCounts& counts) {
  // The junction count covers both the up and the down shapes.
  return "straights " + std::to_string(counts.Straights) + ", up-and-straight " +
         std::to_string(counts.UpAndStraights) + ", down-and-straight " +
         std::to_string(counts.DownAndStraights) + ", rising " + std::to_string(counts.Rising) +
         ", falling " + std::to_string(counts.Falling) + ", vertical " +
         std::to_string(counts.Verticals) + ", three-way " + std::to_string(counts.ThreeWays) +
         ", junction " + std::to_string(counts.Junctions);
}
