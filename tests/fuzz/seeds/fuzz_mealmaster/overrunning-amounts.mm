MMMMM----- Recipe via Meal-Master (tm) v8.05

      Title: Brot
 Categories: Backen
      Yield: 4 servings

    700 g  Weizenmehl
12345678 g  Butter
  1e308 g  Roggenmehl
  0,003 kg Trockenhefe
      2    Eier

Alles mischen.

MMMMM
