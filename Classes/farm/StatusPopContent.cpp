/*
 * Gathers what the status popup shows into one plain value, taken at a single moment. Each figure
 * is handed to the helper that knows its rule, and the results are stored side by side. The remark
 * comes last, because its rules reuse flags already worked out for the content.
 */
#include "farm/StatusPopContent.h"

#include "farm/ArrivalComment.h"
#include "farm/FavouriteFoods.h"
#include "farm/FullnessMeter.h"
#include "farm/PigGrowth.h"
#include "farm/ShownWeight.h"
#include "farm/StatusClock.h"
#include "farm/StatusComment.h"
#include "store/Util.h"

StatusPopContent StatusPopContent::of(const FarmPig& pig, const Farm& farm, eng::Random48& random) {
  // Read once, so that the clock text and the remark's overdue rule work from the same elapsed
  // time.
  const double sinceArrival = Util::pastTimeCheck(pig.arrival);
  StatusPopContent content;
  content.look = pig.nType;
  content.arrival = pig.arrival;
  content.clock = StatusClock::text(sinceArrival, farm.japanese);
  content.shownWeight = ShownWeight::kilograms(pig.weight, pig.nType, PigGrowth::youngBase(pig.breed));
  content.arrivalComment = ArrivalComment::lines(pig.breed.arrival_comment);
  content.fullness = farm.fullness;
  content.meterPicture = FullnessMeter::picture(farm.fullness);
  content.eatsAnything = FavouriteFoods::eatsAnything(pig.breed.eatable);
  content.favourites = FavouriteFoods::icons(pig.breed.eatable, pig.food);
  content.grazed = pig.isExer == 1;
  content.rare = pig.breed.rare;
  content.vaccinated = pig.status == 1;
  content.japanese = farm.japanese;

  StatusComment::Pig rules;
  rules.look = pig.nType;
  rules.rare = pig.breed.rare;
  rules.vaccinated = content.vaccinated;
  rules.grazed = content.grazed;
  rules.secondsSinceArrival = sinceArrival;
  rules.lifeSpanHours = pig.breed.lifeSpan;
  rules.scaledAgePercent = farm.scaledAgePercent;
  rules.fullness = farm.fullness;
  rules.droppings = farm.droppings;
  // The one step here that is given `random`; two calls for the same pig can differ in their
  // remark. The index is kept beside its text.
  content.commentIndex = StatusComment::pick(rules, random);
  content.comment = StatusComment::text(content.commentIndex, farm.japanese);
  return content;
}
