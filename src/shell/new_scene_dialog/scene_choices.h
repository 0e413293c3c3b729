#pragma once

#include <array>
#include <string>

#include "scene_import/scene_request.h"

namespace vb {

// The four pictures of a scene, in the order the dialog shows them.
enum class PictureRole { kFirstFigure, kSecondFigure, kBack, kBackground };
inline constexpr int kPictureRoles = 4;

// What a role's picture becomes in the film, as the dialog says it.
struct RoleText {
    const char* title;    // "Personnage de face n° 1"
    std::string becomes;  // the scene's file, its mask, its use
};
RoleText role_text(PictureRole role);

// What the user chose in the dialog "Nouvelle scène depuis des photos…".
struct NewSceneChoices {
    std::array<std::string, kPictureRoles> pictures;  // empty: none chosen
    scene_import::MaskSource mask;
    std::string folder;
    bool replace = false;  // "Remplacer": an existing scene's files may go
};

// What the chosen folder is now.
enum class FolderState {
    kMissing,  // made by the import
    kEmpty,
    kScene,  // holds some of the scene's files
    kOther,  // holds other files only
    kNotAFolder,
};
FolderState folder_state(const std::string& folder);

// The folder the dialog proposes for a new scene once `picture` is chosen: "scène" beside it, or
// "scène 2", "scène 3"… when that is taken by anything but an empty folder.
std::string new_folder_beside(const std::string& picture);

// Why the choices cannot go to the scene maker, in one French sentence for the message box;
// empty when they can. The scene maker checks the pictures and the files itself: this says only
// what the dialog adds, so that a new scene has what the film and the mask editor read first.
std::string choices_problem(const NewSceneChoices& choices);

// The scene maker's request for the choices.
scene_import::SceneRequest scene_request(const NewSceneChoices& choices);

}  // namespace vb
