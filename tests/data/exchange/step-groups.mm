MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Enchiladas
 Categories: Main dish
      Yield: 2 servings

      2 ea Tortillas
MMMMM---------------------------TOMATO SAUCE-------------------------
      2 ea Tomatoes
      1 ea Onion

  Fry the tortillas.

  Pour the sauce over them.

MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Ohne Leerzeile
 Categories: Brot
      Yield: 2 servings

MMMMM-----------------------------TEIG-----------------------------
    200 g  Mehl
Alles verkneten.
MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Abschnitt nach Leerzeile
 Categories: Brot
      Yield: 2 servings

MMMMM-----------------------------TEIG-----------------------------
    200 g  Mehl

MMMMM--------------------------ZUBEREITUNG--------------------------
Alles verkneten.
MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Abschnitt ohne Leerzeile
 Categories: Brot
      Yield: 2 servings

    200 g  Mehl
MMMMM--------------------------ZUBEREITUNG--------------------------
Alles verkneten.
MMMMM
