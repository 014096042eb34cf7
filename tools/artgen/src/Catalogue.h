#pragma once
#include "Picture.h"

#include <vector>

namespace artgen {

// Every picture the game asks for, with its sheet and painter.
std::vector<Picture> allPictures();

// The parts of the catalogue, one per area of the game.
void addPigPictures(std::vector<Picture>& out);
void addInterfacePictures(std::vector<Picture>& out); // buttons, bars, popups (language sheets)
void addIconPictures(std::vector<Picture>& out);      // language-free icons and marks
void addFarmPictures(std::vector<Picture>& out);      // food, droppings, farm objects
void addScenePictures(std::vector<Picture>& out);     // backgrounds, grounds, fences
void addHuntPictures(std::vector<Picture>& out);

// Picture numbers that have pig frames, in order.
std::vector<int> pigPictureNumbers();

} // namespace artgen
