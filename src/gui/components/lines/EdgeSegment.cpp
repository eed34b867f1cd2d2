/*
 * Draws a joint as two images of the same box: a back for the connected directions and a fill for
 * those that are connected and lit. The direction flags become a key of letters, the key a piece
 * name and the piece name a texture. A setter that changes something drops the keys that depend on
 * it and redraws. Until the joint is initialised and has a position, redraw does nothing and the
 * flags simply collect.
 */
#include "gui/components/lines/EdgeSegment.h"

#include "assets/Scale.h"
#include "gui/components/lines/LineSegment.h"

namespace gui {
namespace {

constexpr double AUTHORED_THICKNESS = 34;
// Letters, words and both flag arrays share the index order of the Direction enum. That order also
// fixes the order of letters in a key, so it must match the keys of the table below.
constexpr std::array<char, 4> LETTERS{'t', 'r', 'b', 'l'};
constexpr std::array<const char*, 4> WORDS{"top", "right", "bottom", "left"};

// Holds all 15 combinations of one to four directions. A single direction has no end piece of its
// own and takes the straight one, so "t" and "tb" are both "vertical".
const std::map<std::string, std::string>& pieces() {
    static const std::map<std::string, std::string> table{
        {"t", "vertical"},    {"r", "horizontal"}, {"b", "vertical"},  {"l", "horizontal"}, {"tb", "vertical"},
        {"rl", "horizontal"}, {"tr", "round_ur"},  {"rb", "round_br"}, {"tl", "round_ul"},  {"bl", "round_lb"},
        {"trb", "t_right"},   {"rbl", "t_bottom"}, {"trl", "t_up"},    {"tbl", "t_left"},   {"trbl", "cross"},
    };
    return table;
}

std::string keyOf(const std::array<bool, 4>& flags) {
    std::string key;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) key += LETTERS[i];
    }
    return key;
}

}  // namespace

double EdgeSegment::thickness() {
    return assets::Scale::ceilDimension(AUTHORED_THICKNESS);
}

std::string EdgeSegment::pieceName(const std::string& key) {
    const auto found = pieces().find(key);
    // The letters are not sorted here: "tr" is found, "rt" gives an empty name.
    return found == pieces().end() ? std::string() : found->second;
}

EdgeSegment::EdgeSegment() : LayoutGroup(NoLayout{}) {
    back_ = make<AtlasImageLoader>("", SCALED);
    fill_ = make<AtlasImageLoader>("", SCALED);
}

void EdgeSegment::initialize() {
    LayoutGroup::initialize();
    addChild(*back_);
    addChild(*fill_);
    redraw();
}

void EdgeSegment::setSide(const std::string& side) {
    if (side == side_) return;
    side_ = side;
    forgetKeys(false);
}

void EdgeSegment::setPosition(Point position) {
    if (position_ && position_->x == position.x && position_->y == position.y) return;
    position_ = position;
    forgetKeys(true);
}

void EdgeSegment::connect(const std::string& direction) {
    for (std::size_t i = 0; i < WORDS.size(); ++i) {
        if (direction == WORDS[i]) setConnected(static_cast<Direction>(i), true);
    }
}

// Only adds light. To replace the lit directions, the caller darkens them all with
// setHighlight(false) first.
void EdgeSegment::lightDirection(const std::string& direction) {
    for (std::size_t i = 0; i < WORDS.size(); ++i) {
        if (direction == WORDS[i]) setLit(static_cast<Direction>(i), true);
    }
}

void EdgeSegment::setConnected(Direction direction, bool connected) {
    if (connected_[direction] == connected) return;
    connected_[direction] = connected;
    forgetKeys(true);
}

void EdgeSegment::setLit(Direction direction, bool lit) {
    if (lit_[direction] == lit) return;
    lit_[direction] = lit;
    forgetKeys(false);
}

bool EdgeSegment::highlight() const {
    return lit_[TOP] || lit_[RIGHT] || lit_[BOTTOM] || lit_[LEFT];
}

void EdgeSegment::setHighlight(bool highlight) {
    if (highlight == this->highlight()) return;
    lit_.fill(highlight);
    forgetKeys(false);
}

void EdgeSegment::disconnectAll() {
    for (const auto direction : {TOP, RIGHT, BOTTOM, LEFT}) setConnected(direction, false);
}

const std::string& EdgeSegment::backKey() const {
    if (!backKey_) backKey_ = keyOf(connected_);
    return *backKey_;
}

const std::string& EdgeSegment::fillKey() const {
    if (!fillKey_) {
        std::array<bool, 4> both{};
        // With top, right and bottom connected and top and left lit, the back key is "trb" and the
        // fill key "t": an arm that is not connected never shows a fill.
        for (std::size_t i = 0; i < both.size(); ++i) both[i] = connected_[i] && lit_[i];
        fillKey_ = keyOf(both);
    }
    return *fillKey_;
}

// The back key depends on the connections alone, the fill key on connections and light, so the
// fill key is dropped either way.
void EdgeSegment::forgetKeys(bool back) {
    if (back) backKey_.reset();
    fillKey_.reset();
    redraw();
}

void EdgeSegment::redraw() {
    if (!isInitialized() || !position_) return;
    const double size = thickness();
    for (const auto& image : {back_, fill_}) {
        // The position is the centre of the joint: a size of 34 at (100, 50) puts the corner of
        // the image at (83, 33).
        image->setPosition(position_->x - size * 0.5, position_->y - size * 0.5);
        image->setSize(size, size);
    }
    const std::string backPiece = pieceName(backKey());
    back_->setTextureName(backPiece.empty() ? std::string() : LineSegment::TEXTURE_PATH + backPiece);
    const std::string fillPiece = pieceName(fillKey());
    fill_->setTextureName(fillPiece.empty() ? std::string()
                                            : LineSegment::TEXTURE_PATH + fillPiece + "_filled_" + side_);
    fill_->setVisible(highlight());
}

}  // namespace gui
