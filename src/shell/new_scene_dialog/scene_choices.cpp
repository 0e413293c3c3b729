/*
 * Holds the rules behind the dialog's choices, apart from its widgets. folder_state() sorts a
 * folder by what is on disk; new_folder_beside() uses it to propose a free folder and
 * choices_problem() to decide which pictures and masks are required. scene_request() then turns
 * the choices into the importer's request without checking them, so choices_problem() should have
 * returned an empty string first.
 */
#include "shell/new_scene_dialog/scene_choices.h"

#include <filesystem>
#include <system_error>

#include "scene/scene_files.h"

namespace vb {

namespace fs = std::filesystem;
using scene_import::MaskSource;

// The masks cross over: the first figure is paired with the secondary mask file and the second
// figure with the primary one, which also cuts out the back.
RoleText role_text(PictureRole role) {
    using namespace vb::scene;
    switch (role) {
        case PictureRole::kFirstFigure:
            return {"Personnage de face n° 1",
                    std::string(kFirstFigurePicture) + ", masque " + kSecondaryMaskFile};
        case PictureRole::kSecondFigure:
            return {"Personnage de face n° 2",
                    std::string(kSecondFigurePicture) + ", masque " + kPrimaryMaskFile};
        case PictureRole::kBack:
            return {"Dos", std::string(kBackPicture) +
                               ", vu de dos, découpé par le même masque que le n° 2"};
        case PictureRole::kBackground:
            return {"Fond", std::string(kBackgroundPicture) + ", fond du zoom et du film propre"};
    }
    return {"", ""};
}

// Reads the disk afresh at each call. The order of the tests matters: one known scene file is
// enough for kScene, even among unrelated files, and only a folder with none of them is judged
// empty or other.
FolderState folder_state(const std::string& folder) {
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status)) return FolderState::kMissing;
    if (!fs::is_directory(status)) return FolderState::kNotAFolder;
    using namespace vb::scene;
    for (const char* name : {kFirstFigurePicture, kSecondFigurePicture, kBackPicture,
                             kBackgroundPicture, kPrimaryMaskFile, kSecondaryMaskFile})
        if (fs::exists(fs::path(folder) / name, error)) return FolderState::kScene;
    // An iterator equal to the end iterator has no entry to give.
    return fs::directory_iterator(folder, error) == fs::directory_iterator() ? FolderState::kEmpty
                                                                             : FolderState::kOther;
}

// Tries "scène", then "scène 2", "scène 3" and so on next to the picture, and takes the first that
// is missing or empty. If "scène" holds files and "scène 2" does not exist, the answer is "scène
// 2". Nothing is created here.
std::string new_folder_beside(const std::string& picture) {
    const fs::path beside = fs::path(picture).parent_path();
    for (int n = 1;; ++n) {
        const fs::path folder =
            beside / (n == 1 ? std::string("scène") : "scène " + std::to_string(n));
        const FolderState state = folder_state(folder.string());
        if (state == FolderState::kMissing || state == FolderState::kEmpty) return folder.string();
    }
}

// Returns the first problem found as a sentence for the user, or an empty string when the scene
// can be made. The folder is judged first because its state decides the rest: an existing scene
// needs the replace box and at least one picture, a new one needs both front figures and a way to
// make masks.
std::string choices_problem(const NewSceneChoices& choices) {
    const auto chosen = [&](PictureRole role) { return !choices.pictures[int(role)].empty(); };
    if (choices.folder.empty()) return "Choisissez le dossier de la scène.";
    const std::string folder = "Le dossier « " + choices.folder + " »";
    switch (folder_state(choices.folder)) {
        case FolderState::kNotAFolder:
            return folder + " est un fichier : choisissez un dossier.";
        case FolderState::kOther:
            return folder +
                   " contient d'autres fichiers : choisissez un dossier nouveau ou vide, ou une "
                   "scène.";
        case FolderState::kScene:
            if (!choices.replace)
                return folder +
                       " contient déjà une scène : cochez « Remplacer » pour remplacer ses "
                       "fichiers.";
            // An existing scene keeps what is not chosen.
            if (!chosen(PictureRole::kFirstFigure) && !chosen(PictureRole::kSecondFigure) &&
                !chosen(PictureRole::kBack) && !chosen(PictureRole::kBackground))
                return "Choisissez au moins une image.";
            // Returns before the mask test below, so replacing a picture without making new masks
            // is allowed.
            return "";
        case FolderState::kMissing:
        case FolderState::kEmpty:
            break;
    }
    // A new scene has both figures and their masks: the mask editor opens on them.
    if (!chosen(PictureRole::kFirstFigure) || !chosen(PictureRole::kSecondFigure))
        return "Une nouvelle scène a besoin des deux personnages de face.";
    if (choices.mask.kind == MaskSource::Kind::kNone)
        return "Une nouvelle scène n'a pas encore de masques : choisissez comment les faire.";
    return "";
}

scene_import::SceneRequest scene_request(const NewSceneChoices& choices) {
    scene_import::SceneRequest request;
    request.folder = choices.folder;
    // Listed in the order of the `pictures` array, which choices_problem() indexes by int(role); a
    // change to the order of PictureRole must be made here too.
    std::optional<std::string>* targets[kPictureRoles] = {&request.first, &request.second,
                                                          &request.back, &request.background};
    for (int i = 0; i < kPictureRoles; ++i)
        if (!choices.pictures[i].empty()) *targets[i] = choices.pictures[i];
    request.mask = choices.mask;
    // Carries the user's consent to replace the files of an existing scene.
    request.force = choices.replace;
    return request;
}

}  // namespace vb
