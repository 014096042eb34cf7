#pragma once

#include <string>

// One row of pig_data, fields in column order. NULL text reads "", NULL integer 0.
// getPigData fills the first fourteen fields only (place and placeIn stay default).
struct PigRow {
  int no = 0;
  std::string date;      // last weight or breed change
  std::string arrival;   // local date-time the pig came to the farm
  std::string shipment;  // local date-time it left; "" while alive
  std::string lastEat;   // local date-time of the last meal; "" until fed
  int bType = 0;         // breed number
  int nType = 0;         // picture number of the current look
  int age = 0;
  int weight = 0;
  std::string food;  // food kinds eaten, blank-separated, oldest first
  int isExer = 0;    // 1 once grazed
  int status = 0;    // 1 once vaccinated
  int price = 0;     // points paid at shipment
  int isAlive = 0;
  int place = 0;        // 0 pen, 1 grazing field
  std::string placeIn;  // local date-time put in the field
};
