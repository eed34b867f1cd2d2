/*
 * Keeps lines by id and notes which ids end at which point; a point with two or more ids gets a
 * joint. addPoints notes the ends anew and has joinEndings make, refresh or remove joints, while
 * setHighlight only lights the joints that exist. A joint takes its arms and its light from the
 * directions that its lines report for that point.
 */
#include "gui/components/lines/NetMap.h"

#include "gui/components/lines/EdgeSegment.h"
#include "gui/components/lines/NetLine.h"

namespace gui {

NetMap::NetMap() : LayoutGroup(AnchorLayout{}) {}

void NetMap::dispose() {
    lines_.clear();
    edges_.clear();
    endings_.clear();
    LayoutGroup::dispose();
}

void NetMap::setSide(std::optional<kernel::UserSideE> side) {
    side_ = side;
    for (const auto& [id, line] : lines_) line->setSide(side);
    if (!side) return;
    for (const auto& [point, edge] : edges_) edge->setSide(side->pathAbbr());
}

// Finds the line or makes an empty one with the current side. Both addPoints and setHighlight come
// through here, so either may be the first to name an id.
NetLine& NetMap::lineOf(const std::string& id) {
    if (const auto& found = lines_.get(id)) return *found;
    auto line = make<NetLine>();
    line->setSide(side_);
    place(*line, fill());
    lines_.set(id, line);
    return *line;
}

NetLine* NetMap::line(const std::string& id) const {
    return lines_.get(id).get();
}

EdgeSegment* NetMap::edgeAt(Point point) const {
    const auto found = edges_.find({point.x, point.y});
    return found == edges_.end() ? nullptr : found->second.get();
}

void NetMap::forgetEndings(const std::string& id) {
    // Only the id is erased. The point stays as a key, perhaps with no ids, so that joinEndings
    // still visits it and can take away its joint.
    for (auto& [point, ids] : endings_) std::erase(ids, id);
}

void NetMap::addPoints(const std::string& id, const std::vector<Point>& points) {
    // The ends noted for a line are those of its latest call alone. After (0,0), (10,0) and then
    // (10,0), (20,0) the line counts as ending at 10 and 20, no longer at 0.
    if (lines_.contains(id)) forgetEndings(id);
    lineOf(id).addPoints(points);
    if (points.empty()) return joinEndings();
    const auto record = [this, &id](Point point) {
        auto& ids = endings_[{point.x, point.y}];
        if (!lists::contains(ids, id)) ids.push_back(id);
    };
    record(points.front());
    // A single point is both ends at once and is noted once.
    if (points.size() > 1) record(points.back());
    joinEndings();
}

void NetMap::joinEndings() {
    for (const auto& [point, ids] : endings_) {
        const auto existing = edges_.find(point);
        if (ids.size() < 2) {
            if (existing == edges_.end()) continue;
            // The joint is detached and disposed of before the erase, which drops the map's
            // reference to it. The loop runs over endings_, so erasing from edges_ does not
            // disturb it.
            existing->second->removeFromParent();
            existing->second->dispose();
            edges_.erase(existing);
            continue;
        }
        Ref<EdgeSegment> edge = existing == edges_.end() ? nullptr : existing->second;
        if (!edge) {
            edge = make<EdgeSegment>();
            edge->setPosition({point.first, point.second});
            addChild(*edge);
            edges_[point] = edge;
        }
        // A joint may be reused from an earlier pass. Connections and light are only added below,
        // so both start from nothing.
        edge->disconnectAll();
        if (side_) edge->setSide(side_->pathAbbr());
        edge->setHighlight(false);
        for (const auto& id : ids) {
            const auto* line = this->line(id);
            const auto* words = line ? line->getConnections({point.first, point.second}) : nullptr;
            if (!words) continue;
            for (const auto& word : *words) {
                // If a lit line leaves to the right and a dark one downwards, the back shows the
                // bend "rb" and the fill only the arm "r".
                edge->connect(word);
                if (line->highlight()) edge->lightDirection(word);
            }
        }
    }
}

void NetMap::setHighlight(const std::string& id, bool highlight) {
    lineOf(id).setHighlight(highlight);
    lightEdges();
}

void NetMap::lightEdges() {
    // Every joint is lit afresh from all its lines, so darkening one line leaves the arms of
    // another lit line alone.
    for (const auto& [point, edge] : edges_) lightEdge(*edge, point);
}

void NetMap::lightEdge(EdgeSegment& edge, const Key& point) {
    edge.setHighlight(false);
    const auto ids = endings_.find(point);
    if (ids == endings_.end()) return;
    for (const auto& id : ids->second) {
        const auto* line = this->line(id);
        if (!line || !line->highlight()) continue;
        if (const auto* words = line->getConnections({point.first, point.second})) {
            for (const auto& word : *words) edge.lightDirection(word);
        }
    }
}

void NetMap::clear() {
    // The pieces leave the panel and are disposed of while the maps still hold them. The side is
    // kept for lines made later.
    for (const auto& [id, line] : lines_) {
        line->removeFromParent();
        line->dispose();
    }
    for (const auto& [point, edge] : edges_) {
        edge->removeFromParent();
        edge->dispose();
    }
    lines_.clear();
    edges_.clear();
    endings_.clear();
}

}  // namespace gui
