MMMMM----- Recipe via Meal-Master (tm) v8.05

      Title: Pancakes nach Omas Art
 Categories: Backen
      Yield: 4 servings

      2 c  Mehl
      3 tb Butter
      1 ts Salz
    1/2 ts Zucker

  Alles verrühren und in der Pfanne ausbacken.

MMMMM
