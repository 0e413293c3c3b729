# Sourced by the scripts: the names of a scene's files as the program reads and writes them
# (src/scene/scene_files.h holds the same names for the program), and the frames of a film.

scene_pictures=(tresbellenueblonde.bmp dos.bmp moi_nu.bmp ecranpartielplein.bmp)
scene_masks=(corvinel.txt corvinels.txt)
scene_files=("${scene_pictures[@]}" "${scene_masks[@]}")

film_frame_count=101

# frame_file_name I: the file the film writes for frame I (0 to 100). A frame captured after the
# first layer only (frames 26 to 49 and 76 to 100) is "imagesfilm" + I, any other "film" + I.
frame_file_name() {
    local i=$1
    if { [ "$i" -gt 25 ] && [ "$i" -lt 50 ]; } || [ "$i" -gt 75 ]; then
        echo "imagesfilm$i.bmp"
    else
        echo "film$i.bmp"
    fi
}

# film_frame_names: the film's frame files in film order, one a line.
film_frame_names() {
    local i
    for ((i = 0; i < film_frame_count; i++)); do frame_file_name "$i"; done
}
