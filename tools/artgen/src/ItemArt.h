#pragma once
#include <cairo.h>

namespace artgen {

// Drawings shared by several pictures (an item's shop icon and its farm object).
// Each draws into the given box size starting at 0,0.
void paintTicket(cairo_t* cr, bool rare);
void paintRobot(cairo_t* cr, double w, double h);
void paintAircon(cairo_t* cr, double w, double h);
void paintFan(cairo_t* cr, double w, double h);
void paintPostBox(cairo_t* cr, double w, double h);
void paintNewspaper(cairo_t* cr, double w, double h);
void paintSyringe(cairo_t* cr, double w, double h);
void paintVaccineBottle(cairo_t* cr, double w, double h);
void paintFood(cairo_t* cr, int kind, double w, double h); // kind 0 = not found yet
void paintTruck(cairo_t* cr, double w, double h);
void paintTree(cairo_t* cr, double w, double h);
void paintWoodFence(cairo_t* cr, double x, double y, double w, double h, int posts);

} // namespace artgen
