MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Zwiebelkuchen
 Categories: Backen
      Yield: 4 servings

      1 TL Salz
      2    Zwiebel
    300 g  Weizenmehl

  Alles verkneten und backen.

MMMMM

MMMMM----- Recipe via Meal-Master (tm) v8.02

      Title: Salzkartoffeln
 Categories: Beilage
      Yield: 4 servings

      2 TL Salz
    800 g  Kartoffeln

  In Salzwasser kochen.

MMMMM
