/*
 * Converts the server's persons and leaderboard entries into person records. A full person is
 * created from its id, shortened name and level table, then filled by applyDTOToVO, which can also
 * refresh a record that already exists. A leaderboard entry carries less, so its avatar and side
 * get fixed values instead.
 */
#include "net/utils/PersonUtils.h"

#include "domain/proto/account.pb.h"
#include "domain/proto/person.pb.h"
#include "kernel/utils/TextLimits.h"
#include "kernel/vo/user/PersonVO.h"

namespace net {

using kernel::PersonVO;
using kernel::TextLimits;
using kernel::UserSideE;

namespace {
constexpr auto NO_AVATAR = "0";

std::string shownName(const std::string& name) {
    return TextLimits::cut(name, TextLimits::PLAYER_NAME);
}
}  // namespace

Ref<PersonVO> PersonUtils::createVOFromDTO(const domain::Person& person, const runtime::Xml& levelTable, bool isUser) {
    auto target = make<PersonVO>(person.id(), shownName(person.display_name()), levelTable, isUser);
    applyDTOToVO(person, *target);
    return target;
}

// Leaves the id and the name as they are; a refresh does not rename the person.
void PersonUtils::applyDTOToVO(const domain::Person& person, PersonVO& target) {
    target.setLevel(person.level());
    target.setXp(person.xp());
    // A gender picks one of the two standard avatars and wins over a chosen one.
    if (person.has_gender()) {
        // The gender's enum number becomes the avatar id, so a gender with the value 1 gives "1".
        target.setAvatarId(std::to_string(static_cast<int>(person.gender())));
    } else if (person.has_avatar_id()) {
        target.setAvatarId(person.avatar_id());
    } else {
        target.setAvatarId(NO_AVATAR);
    }
    // A missing URL keeps the earlier picture, whereas a missing avatar or side is reset to its
    // default.
    if (person.has_image_url()) target.setProfilePicUrl(person.image_url());
    target.setSide(person.has_side() ? UserSideE(static_cast<int>(person.side())) : UserSideE(UserSideE::UNDECIDED));
    target.setRating(person.rating());
}

Ref<PersonVO> PersonUtils::createVoFromLeaderboardDto(const domain::LeaderboardEntry& entry,
                                                      const runtime::Xml& levelTable) {
    auto target = make<PersonVO>(entry.id(), shownName(entry.display_name()), levelTable, false);
    target->setLevel(entry.level());
    target->setXp(entry.xp());
    target->setAvatarId(NO_AVATAR);
    if (entry.has_image_url()) target->setProfilePicUrl(entry.image_url());
    target->setSide(UserSideE::UNDECIDED);
    return target;
}

}  // namespace net
